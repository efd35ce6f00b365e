// A program whose main has a frame larger than the stack probes' guard: built with the programs'
// options, the check of their files must find it probed; built without probes, unprobed.
#include <cstddef>
#include <cstring>

namespace {

constexpr std::size_t keretmeret = std::size_t{300} * 1024;

// Reads the frame from outside main, so that the compiler keeps all of it.
[[gnu::noinline]] int elso(const char* keret)
{
    return keret[keretmeret - 1];
}

}  // namespace

int main(int argc, char**)
{
    char keret[keretmeret];
    std::memset(keret, argc, keretmeret);
    return elso(keret) - argc;
}
