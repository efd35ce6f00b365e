#include "textline.h"

#include <array>

namespace {

// The rest of an over-long line goes through this many bytes at a time, whatever its length.
constexpr std::size_t darabmeret = 16384;

// Reads and throws away everything up to and including the next line end. fgets moves whole runs
// of the stream's buffer at a time; whether it met the line end is told by the last slot, which it
// overwrites with its terminator only when it filled the chunk completely.
void eldob(std::FILE* be)
{
    std::array<char, darabmeret> darab;
    constexpr int meret = static_cast<int>(darabmeret);
    do {
        darab.back() = '\n';
    } while (std::fgets(darab.data(), meret, be) != nullptr && darab.back() == '\0' && darab[darabmeret - 2] != '\n');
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
