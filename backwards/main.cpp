// backwards: asks for one line of text, reports its length in bytes and writes the line back with
// its bytes in reverse order.
// Exit status: 0; 1 when standard output could not be written.

#include <cstdint>
#include <cstdio>

#include "konzol.h"
#include "textline.h"

int main()
{
    char szoveg[szovegmeret];
    bemenet be;
    megnyit(be);
    std::printf("Kerek egy szoveget");
    beolvas(szoveg, be);
    const std::int32_t h = hossz(szoveg);
    std::printf("a megadott szoveg hossza: %d\n", h);
    std::printf("A megadott szoveg forditva:");
    for (std::int32_t i = h - 1; i >= 0; --i) {
        putchar_unlocked(szoveg[i]);
    }
    putchar_unlocked('\n');
    return lezar();
}
