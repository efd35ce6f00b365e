/*
 * Lends a non-terminal stdin the caller's buffer, which must live until stdin closes.
 */
#include "konzol.h"

#include <unistd.h>

void bemenet_pufferel(std::span<char, puffermeret> puffer)
{
    if (::isatty(STDIN_FILENO) == 0) {
        std::setvbuf(stdin, puffer.data(), _IOFBF, puffer.size());
    }
}

void bemenet_elenged()
{
    std::fflush(stdin);
    std::fclose(stdin);
}
