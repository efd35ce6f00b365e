// ownlength: asks for one line of text and reports its length in bytes, counted by hossz.
// Exit status: 0; 1 when standard output could not be written.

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
    std::printf("a megadott szoveg hossza: %d\n", hossz(szoveg));
    return lezar();
}
