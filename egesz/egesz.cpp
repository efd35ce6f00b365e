#include "egesz.h"

namespace {

// The magnitude of the most negative 32-bit value; digits past it cannot make a 32-bit answer.
constexpr std::int64_t hatar = 2147483648;

constexpr bool feher(int c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

constexpr bool szamjegy(int c)
{
    return c >= '0' && c <= '9';
}

// Gives c back to the stream unless it is the end of input.
void visszatesz(int c, std::FILE* be)
{
    if (c != EOF) {
        std::ungetc(c, be);
    }
}

}  // namespace

bool egeszolvas(std::int32_t& cel, bool& elakadt, std::FILE* be)
{
    if (elakadt) {
        return false;
    }
    int c = getc_unlocked(be);
    while (feher(c)) {
        c = getc_unlocked(be);
    }
    const bool negativ = c == '-';
    if (c == '-' || c == '+') {
        c = getc_unlocked(be);
    }
    if (!szamjegy(c)) {
        visszatesz(c, be);
        elakadt = true;
        return false;
    }
    std::int64_t ertek = 0;
    do {
        ertek = ertek * 10 + (c - '0');
        c = getc_unlocked(be);
    } while (szamjegy(c) && ertek <= hatar);
    // Digits left here mean the value is already past the range; they still belong to this answer.
    while (szamjegy(c)) {
        c = getc_unlocked(be);
    }
    visszatesz(c, be);
    if (ertek > (negativ ? hatar : hatar - 1)) {
        elakadt = true;
        return false;
    }
    cel = static_cast<std::int32_t>(negativ ? -ertek : ertek);
    return true;
}

void sorvegig(std::FILE* be)
{
    int c = getc_unlocked(be);
    while (c != EOF && c != '\n') {
        c = getc_unlocked(be);
    }
}
