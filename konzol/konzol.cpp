#include "konzol.h"

#include <cstdlib>

#include <unistd.h>

void pufferel(std::FILE* folyam, std::span<char, puffermeret> puffer)
{
    if (::isatty(fileno_unlocked(folyam)) == 0) {
        std::setvbuf(folyam, puffer.data(), _IOFBF, puffer.size());
    }
}

int lezar()
{
    // The error indicator remembers a write that failed earlier, even if a later one succeeded.
    const bool hibatlan = ferror_unlocked(stdout) == 0;
    const bool lezarva = std::fclose(stdout) == 0;
    // What was read ahead and not used goes back to a file, as the C library would do at exit,
    // so that whatever reads the same input next starts right after what the program took.
    std::fflush(stdin);
    std::fclose(stdin);
    return hibatlan && lezarva ? EXIT_SUCCESS : EXIT_FAILURE;
}
