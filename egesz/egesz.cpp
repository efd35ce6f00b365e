#include "egesz.h"

void honnan(egeszbe& be)
{
    // Seeking to where the stream stands fails on a pipe or a terminal. From a file, flushing the
    // stream hands back what it read ahead, so that every fread after it reads the file directly,
    // with no copy through the stream's buffer.
    be.honnan = std::fseek(be.be, 0, SEEK_CUR) == 0 ? forras::fajl : forras::folyam;
    if (be.honnan == forras::fajl) {
        std::fflush(be.be);
    }
}

std::size_t sort_olvas(egeszbe& be)
{
    std::size_t n = 0;
    int c = 0;
    while (n < be.blokk.size() && (c = getc_unlocked(be.be)) != EOF) {
        be.blokk[n] = static_cast<char>(c);
        ++n;
        if (c == '\n') {
            break;
        }
    }
    return n;
}
