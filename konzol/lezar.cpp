#include "konzol.h"

#include <cstdio>
#include <cstdlib>

int lezar()
{
    // The error indicator remembers a write that failed earlier, even if a later one succeeded.
    const bool kiirva = std::fflush(stdout) == 0;
    return kiirva && std::ferror(stdout) == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
