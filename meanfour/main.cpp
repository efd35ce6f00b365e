// meanfour: asks for four integers, numbered from 0, and writes their arithmetic mean with six
// decimals. An answer that is not a 32-bit decimal integer counts as 0, and so does every answer
// after it, whose prompts then follow without waiting.
// Exit status: 0; 1 when standard output could not be written.

#include <cstdint>

#include "egesz.h"
#include "konzol.h"

namespace {

constexpr std::int32_t elemszam = 4;

}  // namespace

int main()
{
    std::int32_t tomb[elemszam] = {};
    konzol k;
    megnyit(k);
    double osszeg = 0.0;
    for (std::int32_t i = 0; i < elemszam; ++i) {
        kiirf(k, "A(z) %d.szam: ", i);
        egeszolvas(tomb[i], k);
        osszeg += tomb[i];
    }
    osszeg /= 4.0;
    kiirf(k, "A beolvasott szamok atlaga %lf\n", osszeg);
    return befejez(k);
}
