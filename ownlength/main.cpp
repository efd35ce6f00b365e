// ownlength: asks for one line of text and reports its length in bytes, counted by hossz.
// Exit status: 0; 1 when standard output could not be written.

#include <cstdio>

#include "konzol.h"
#include "textline.h"

int main()
{
    char szoveg[szovegmeret];
    std::printf("Kerek egy szoveget");
    beolvas(szoveg);
    std::printf("a megadott szoveg hossza: %d\n", hossz(szoveg));
    return lezar();
}
