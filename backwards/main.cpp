// backwards: asks for one line of text, reports its length in bytes and writes the line back with
// its bytes in reverse order.
// Exit status: 0; 1 when standard output could not be written.

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "textline.h"

int main()
{
    char szoveg[szovegmeret];
    std::fputs("Kerek egy szoveget", stdout);
    beolvas(szoveg);
    const std::int32_t h = hossz(szoveg);
    std::printf("a megadott szoveg hossza: %d\n", h);
    std::fputs("A megadott szoveg forditva:", stdout);
    for (std::int32_t i = h - 1; i >= 0; --i) {
        std::putchar(szoveg[i]);
    }
    std::putchar('\n');
    return std::fflush(stdout) == 0 && std::ferror(stdout) == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
