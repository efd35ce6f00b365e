// meanfour: asks for four integers, numbered from 0, and writes their arithmetic mean with six
// decimals. An answer that is not a 32-bit decimal integer counts as 0, and so does every answer
// after it, whose prompts then follow without waiting.
// Exit status: 0; 1 when standard output could not be written.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "egesz.h"
#include "konzol.h"

namespace {

constexpr std::int32_t elemszam = 4;
// The prompt "A(z) %d.szam: " of answer 0; the others differ only in that digit.
constexpr std::string_view elsokeres = "A(z) 0.szam: ";
constexpr std::size_t sorszamhely = elsokeres.find('0');
static_assert(elemszam <= 10, "every answer's number is one digit");

// Writes the prompt of answer i. printf would parse its format on every call; the four prompts
// differ only in one digit, which is put in place instead.
void kerdez(std::int32_t i)
{
    std::array<char, elsokeres.size()> keres{};
    std::copy(elsokeres.begin(), elsokeres.end(), keres.begin());
    keres[sorszamhely] = static_cast<char>('0' + i);
    std::fwrite(keres.data(), 1, keres.size(), stdout);
}

}  // namespace

int main()
{
    std::int32_t tomb[elemszam] = {};
    egeszbe be;
    megnyit(be);
    double osszeg = 0.0;
    for (std::int32_t i = 0; i < elemszam; ++i) {
        kerdez(i);
        egeszolvas(tomb[i], be);
        osszeg += tomb[i];
    }
    osszeg /= 4.0;
    std::printf("A beolvasott szamok atlaga %lf\n", osszeg);
    // The mean is out before the rest of the last line is read, however long that line is.
    const int allapot = lezar();
    sorvegig(be.be);
    return allapot;
}
