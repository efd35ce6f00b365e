// liblength: asks for one line of text and reports its length in bytes, counted by the standard
// library's strlen; for every input it writes what ownlength writes.
// Exit status: 0; 1 when standard output could not be written.

#include <cstdint>
#include <cstring>

#include "konzol.h"
#include "textline.h"

int main()
{
    char szoveg[szovegmeret];
    konzol k;
    megnyit(k);
    kiir(k, "Kerek egy szoveget");
    beolvas(szoveg, k);
    kiirf(k, "a megadott szoveg hossza: %d\n", static_cast<std::int32_t>(std::strlen(szoveg)));
    return befejez(k);
}
