// backwards: asks for one line of text, reports its length in bytes and writes the line back with
// its bytes in reverse order.
// Exit status: 0; 1 when standard output could not be written.

#include <cstdint>

#include "konzol.h"
#include "textline.h"

int main()
{
    char szoveg[szovegmeret];
    konzol k;
    megnyit(k);
    kiir(k, "Kerek egy szoveget");
    beolvas(szoveg, k);
    const std::int32_t h = hossz(szoveg);
    kiirf(k, "a megadott szoveg hossza: %d\n", h);
    kiir(k, "A megadott szoveg forditva:");
    for (std::int32_t i = h - 1; i >= 0; --i) {
        kiirbajt(k, szoveg[i]);
    }
    kiirbajt(k, '\n');
    return befejez(k);
}
