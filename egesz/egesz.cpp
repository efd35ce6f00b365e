#include "egesz.h"

#include <algorithm>

namespace {

// Finds out, before the first read, where be.be takes its bytes from. Seeking to where the stream
// stands fails on a pipe or a terminal. From a file, flushing the stream hands back whatever it
// read ahead, so that every fread after it reads the file directly, with no copy through the
// stream's buffer.
void honnan(egeszbe& be)
{
    be.honnan = std::fseek(be.be, 0, SEEK_CUR) == 0 ? forras::fajl : forras::folyam;
    if (be.honnan == forras::fajl) {
        std::fflush(be.be);
    }
}

// Reads one line, at most a block of it, into blokk from a pipe or a terminal; returns its length.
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

}  // namespace

bool tolt(egeszbe& be)
{
    if (be.honnan == forras::ismeretlen) {
        honnan(be);
    }
    be.eleje = 0;
    be.hossz = be.honnan == forras::fajl ? std::fread(be.blokk.data(), 1, be.blokk.size(), be.be) : sort_olvas(be);
    return be.hossz > 0;
}

void sorvegig(egeszbe& be)
{
    for (;;) {
        if (be.eleje == be.hossz && !tolt(be)) {
            break;
        }
        const char* const eleje = be.blokk.data() + be.eleje;
        const char* const veg = be.blokk.data() + be.hossz;
        const char* const sorveg = std::find(eleje, veg, '\n');
        be.eleje = static_cast<std::size_t>(sorveg - be.blokk.data());
        if (sorveg != veg) {
            ++be.eleje;
            break;
        }
    }
    if (be.honnan == forras::fajl && be.eleje != be.hossz) {
        std::fseek(be.be, -static_cast<long>(be.hossz - be.eleje), SEEK_CUR);
        be.eleje = be.hossz = 0;
    }
}
