// meanfour: asks for four integers, numbered from 0, and writes their arithmetic mean with six
// decimals. An answer that is not a 32-bit decimal integer counts as 0, and so does every answer
// after it, whose prompts then follow without waiting.
// Exit status: 0; 1 when standard output could not be written.

#include <cstdint>
#include <cstdio>

#include "egesz.h"
#include "konzol.h"

namespace {
constexpr std::int32_t elemszam = 4;
}

int main()
{
    std::int32_t tomb[elemszam] = {};
    egeszbe be;
    double osszeg = 0.0;
    for (std::int32_t i = 0; i < elemszam; ++i) {
        std::printf("A(z) %d.szam: ", i);
        egeszolvas(tomb[i], be);
        osszeg += tomb[i];
    }
    osszeg /= 4.0;
    std::printf("A beolvasott szamok atlaga %lf\n", osszeg);
    sorvegig(be);
    return lezar();
}
