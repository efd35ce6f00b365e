// ownlength: asks for one line of text and reports its length in bytes, counted by hossz.
// Exit status: 0; 1 when standard output could not be written.

#include "konzol.h"
#include "textline.h"

int main()
{
    char szoveg[szovegmeret];
    konzol k;
    megnyit(k);
    kiir(k, "Kerek egy szoveget");
    beolvas(szoveg, k);
    kiirf(k, "a megadott szoveg hossza: %d\n", hossz(szoveg));
    return befejez(k);
}
