#pragma once

#include <cstdint>
#include <cstdio>

// Stands for "no byte read ahead" in egeszbe::elore; it is neither a byte nor EOF.
inline constexpr int nincs = -2;

// Integer input from one stream. To see where a number ends, the reader takes the byte after it;
// that byte is kept here for the next read instead of being pushed back into the stream.
struct egeszbe {
    std::FILE* be = stdin;
    int elore = nincs;     // the byte read past the last answer and not yet used, EOF, or nincs
    bool elakadt = false;  // a read has failed: every later one fails at once
};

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

}  // namespace egesz_reszlet

// The next byte: the one read ahead, if there is one, else the next of the stream.
inline int kovetkezo(egeszbe& be)
{
    const int c = be.elore;
    return c == nincs ? getc_unlocked(be.be) : c;
}

// Reads one signed 32-bit decimal integer into cel, in the manner of "%d": white space (blank, \t,
// \n, \v, \f, \r) is skipped, then an optional + or - and one or more digits are taken; the first
// byte after the digits is kept unused for the next read. A value outside the 32-bit range fails
// like an answer that is not a number. A failure sets elakadt, and once it is set every read
// fails at once without touching the input. On failure cel is left as it was. Returns whether cel
// was set. Inline, since a long list of numbers spends its time here.
inline bool egeszolvas(std::int32_t& cel, egeszbe& be)
{
    using namespace egesz_reszlet;
    if (be.elakadt) {
        return false;
    }
    std::FILE* const f = be.be;
    int c = kovetkezo(be);
    while (feher(c)) {
        c = getc_unlocked(f);
    }
    const bool negativ = c == '-';
    if (c == '-' || c == '+') {
        c = getc_unlocked(f);
    }
    unsigned d = jegy(c);
    if (d > 9) {
        be.elore = c;
        be.elakadt = true;
        return false;
    }
    // Once past the range the value stays just past it, however many digits follow: they still
    // belong to this answer.
    std::uint64_t ertek = 0;
    do {
        ertek = ertek * 10 + d;
        if (ertek > hatar) {
            ertek = hatar + 1;
        }
        c = getc_unlocked(f);
        d = jegy(c);
    } while (d <= 9);
    be.elore = c;
    if (ertek > (negativ ? hatar : hatar - 1)) {
        be.elakadt = true;
        return false;
    }
    cel = static_cast<std::int32_t>(negativ ? -static_cast<std::int64_t>(ertek) : static_cast<std::int64_t>(ertek));
    return true;
}

// Reads and throws away the input up to and including the next line end, so that the rest of
// what a person typed on the last line is not left over for the shell.
void sorvegig(egeszbe& be);
