// liblength: asks for one line of text and reports its length in bytes, counted by the standard
// library's strlen; for every input it writes what ownlength writes.
// Exit status: 0; 1 when standard output could not be written.

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "konzol.h"
#include "textline.h"

int main()
{
    char szoveg[szovegmeret];
    bemenet be;
    megnyit(be);
    std::printf("Kerek egy szoveget");
    beolvas(szoveg, be);
    std::printf("a megadott szoveg hossza: %d\n", static_cast<std::int32_t>(std::strlen(szoveg)));
    return lezar();
}
