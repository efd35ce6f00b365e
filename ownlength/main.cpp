// ownlength: asks for one line of text and reports its length in bytes, counted by hossz.
// Exit status: 0; 1 when standard output could not be written.

#include <cstdio>
#include <cstdlib>

#include "textline.h"

int main()
{
    char szoveg[szovegmeret];
    std::fputs("Kerek egy szoveget", stdout);
    beolvas(szoveg);
    std::printf("a megadott szoveg hossza: %d\n", hossz(szoveg));
    return std::fflush(stdout) == 0 && std::ferror(stdout) == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
