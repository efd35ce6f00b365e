// Compiled with the programs' options and read by build_checks.sh: what its two functions call
// tells the strength of the stack protector and the level of _FORTIFY_SOURCE, which the programs'
// own calls cannot (a canary and __vsnprintf_chk are there with weaker settings too).

#include <cstddef>
#include <cstdlib>
#include <cstring>

// An array of int and no array of char: a canary under -fstack-protector-strong, none under
// plain -fstack-protector.
int sonda_tomb(int (*kitolt)(int*))
{
    int tomb[4];
    return kitolt(tomb) + tomb[1];
}

// A copy into a block whose size is known only when it runs: checked (__memcpy_chk) at
// _FORTIFY_SOURCE level 3 alone.
char* sonda_masol(const char* forras, std::size_t meret, std::size_t n)
{
    auto* const cel = static_cast<char*>(std::malloc(meret));
    if (cel != nullptr) {
        std::memcpy(cel, forras, n);
    }
    return cel;
}
