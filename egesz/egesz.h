#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>

// The block the integer input reads a file into.
inline constexpr std::size_t egeszblokkmeret = std::size_t{64} * 1024;

// Where the integer input takes its bytes from, found out at the first read.
enum class forras {
    ismeretlen,  // nothing read yet
    fajl,        // a file: whole blocks, straight from the file into blokk
    folyam,      // a pipe or a terminal: a byte at a time, so that no read waits past the answer
};

// Integer input from one stream. blokk[eleje, hossz) holds what was read and not yet used: from a
// file, the rest of a block; from a pipe or a terminal, at most the one byte that ended the last
// number. Not to be copied: it is the only owner of what it has read.
struct egeszbe {
    std::FILE* be = stdin;
    std::size_t eleje = 0;
    std::size_t hossz = 0;
    forras honnan = forras::ismeretlen;
    bool elakadt = false;  // a read has failed: every later one fails at once
    std::array<char, egeszblokkmeret> blokk;
};

// Finds out, before the first read, where be.be takes its bytes from.
void honnan(egeszbe& be);

// Refills a used-up blokk from a file; false, with blokk empty, at the end of the file.
bool tolt(egeszbe& be);

// Reads and throws away the input up to and including the next line end, so that the rest of
// what a person typed on the last line is not left over for the shell, and gives back to a file
// what was read past that line end, so that whatever reads the same input next starts there.
void sorvegig(egeszbe& be);

namespace egesz_reszlet {

// The magnitude of the most negative 32-bit value; digits past it cannot make a 32-bit answer.
inline constexpr std::uint64_t hatar = 2147483648;

constexpr bool feher(int c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// The value of c as a digit; 10 or more when it is not one.
constexpr unsigned jegy(int c)
{
    return static_cast<unsigned>(c) - '0';
}

// Takes the number that starts at or after the byte c, the bytes after it coming from kov(); c is
// left as the first byte after what was taken. Whether a 32-bit value was there and set in cel.
template <class Kovetkezo>
bool ertelmez(std::int32_t& cel, int& c, Kovetkezo kov)
{
    while (feher(c)) {
        c = kov();
    }
    const bool negativ = c == '-';
    if (c == '-' || c == '+') {
        c = kov();
    }
    unsigned d = jegy(c);
    const bool szamjegy = d <= 9;
    // Once past the range the value stays just past it, however many digits follow: they still
    // belong to this answer.
    std::uint64_t ertek = 0;
    while (d <= 9) {
        ertek = ertek * 10 + d;
        if (ertek > hatar) {
            ertek = hatar + 1;
        }
        c = kov();
        d = jegy(c);
    }
    if (!szamjegy || ertek > (negativ ? hatar : hatar - 1)) {
        return false;
    }
    cel = static_cast<std::int32_t>(negativ ? -static_cast<std::int64_t>(ertek) : static_cast<std::int64_t>(ertek));
    return true;
}

// From a file's block, with the read position in locals; the byte that ends the number stays in
// the block.
inline bool blokkbol(std::int32_t& cel, egeszbe& be)
{
    const char* p = be.blokk.data() + be.eleje;
    const char* veg = be.blokk.data() + be.hossz;
    // The byte at p, refilling the block when it is used up; EOF at the end of the file.
    const auto elso = [&be, &p, &veg]() -> int {
        if (p == veg) {
            const bool van = tolt(be);
            p = be.blokk.data();
            veg = p + be.hossz;
            if (!van) {
                return EOF;
            }
        }
        return static_cast<unsigned char>(*p);
    };
    int c = elso();
    const bool kesz = ertelmez(cel, c, [&p, &elso] {
        ++p;
        return elso();
    });
    be.eleje = static_cast<std::size_t>(p - be.blokk.data());
    return kesz;
}

// From a pipe or a terminal, a byte at a time; the byte that ends the number is kept in the block.
inline bool folyambol(std::int32_t& cel, egeszbe& be)
{
    std::FILE* const f = be.be;
    int c = be.eleje < be.hossz ? static_cast<unsigned char>(be.blokk[be.eleje]) : getc_unlocked(f);
    const bool kesz = ertelmez(cel, c, [f] { return getc_unlocked(f); });
    be.eleje = 0;
    be.hossz = 0;
    if (c != EOF) {
        be.blokk[0] = static_cast<char>(c);
        be.hossz = 1;
    }
    return kesz;
}

}  // namespace egesz_reszlet

// Reads one signed 32-bit decimal integer into cel, in the manner of "%d": white space (blank, \t,
// \n, \v, \f, \r) is skipped, then an optional + or - and one or more digits are taken; the first
// byte after the digits is left for the next read. A value outside the 32-bit range fails like an
// answer that is not a number. A failure sets elakadt, and once it is set every read fails at once
// without touching the input. On failure cel is left as it was. Returns whether cel was set.
// Inline, since a long list of numbers spends its time here.
inline bool egeszolvas(std::int32_t& cel, egeszbe& be)
{
    if (be.elakadt) {
        return false;
    }
    if (be.honnan == forras::ismeretlen) {
        honnan(be);
    }
    const bool kesz = be.honnan == forras::fajl ? egesz_reszlet::blokkbol(cel, be) : egesz_reszlet::folyambol(cel, be);
    be.elakadt = !kesz;
    return kesz;
}
