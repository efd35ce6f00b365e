/*
 * Tells seekable streams from pipes and steps back over bytes read ahead.
 */
#include "konzol.h"

bool blokkonkent(std::FILE* be)
{
    if (std::fseek(be, 0, SEEK_CUR) != 0) {
        return false;
    }
    std::fflush(be);
    return true;
}

void visszaad(std::FILE* be, std::size_t tobb)
{
    std::fseek(be, -static_cast<long>(tobb), SEEK_CUR);
}
