#include "textline.h"

#include <array>
#include <cstdlib>
#include <cstring>

#include "konzol.h"

namespace {

// Reads and throws away everything up to and including the next line end. fgets moves whole runs
// of the stream's buffer at a time and never reads a pipe or a terminal past the line; whether it
// met the line end is told by the last slot, which it overwrites with its terminator only when it
// filled the chunk completely.
void eldob_soronkent(std::FILE* be)
{
    std::array<char, eldobdarab> darab;
    constexpr int meret = static_cast<int>(eldobdarab);
    do {
        darab.back() = '\n';
    } while (std::fgets(darab.data(), meret, be) != nullptr && darab.back() == '\0' && darab[eldobdarab - 2] != '\n');
}

// The same for a file read by blocks: whole blocks go straight from the file into blokk, and what
// was read past the line end is given back.
void eldob_blokkonkent(std::FILE* be, char* blokk)
{
    std::size_t n = 0;
    while ((n = std::fread(blokk, 1, eldobblokk, be)) > 0) {
        const void* sorveg = std::memchr(blokk, '\n', n);
        if (sorveg != nullptr) {
            visszaad(be, static_cast<std::size_t>(blokk + n - static_cast<const char*>(sorveg) - 1));
            return;
        }
    }
}

void eldob(std::FILE* be)
{
    char* const blokk = blokkonkent(be) ? static_cast<char*>(std::malloc(eldobblokk)) : nullptr;
    if (blokk == nullptr) {
        eldob_soronkent(be);
        return;
    }
    eldob_blokkonkent(be, blokk);
    std::free(blokk);
}

}  // namespace

void beolvas(std::span<char, szovegmeret> szoveg, std::FILE* be)
{
    constexpr std::size_t hely = szovegmeret - 1;
    std::size_t db = 0;
    int c = 0;
    while (db < hely && (c = getc_unlocked(be)) != EOF && c != '\n') {
        szoveg[db] = static_cast<char>(c);
        ++db;
    }
    szoveg[db] = '\0';
    if (db == hely) {
        eldob(be);
    }
}
