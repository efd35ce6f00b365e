#include "egesz.h"

namespace {

// The magnitude of the most negative 32-bit value; digits past it cannot make a 32-bit answer.
constexpr std::uint64_t hatar = 2147483648;
// What the parse sees in place of a byte once the input has ended.
constexpr int elfogyott = -1;

constexpr bool feher(int c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// The value of c as a digit; 10 or more when it is not one.
constexpr unsigned jegy(int c)
{
    return static_cast<unsigned>(c) - '0';
}

// Takes the number at the read position of be. The position is kept in locals while the bytes
// are parsed, since a long list of numbers spends its time here; the byte that ends the number
// stays in the block for the next read. Once past the range the value stays just past it, however
// many digits follow: they still belong to this answer.
bool ertelmez(std::int32_t& cel, bemenet& be)
{
    const char* p = be.blokk.data() + be.eleje;
    const char* veg = be.blokk.data() + be.veg;
    // The byte at p, refilling the block when it is used up; elfogyott at the end of the input.
    const auto nez = [&be, &p, &veg]() -> int {
        if (p == veg) {
            const bool van = tolt(be);
            p = be.blokk.data();
            veg = p + be.veg;
            if (!van) {
                return elfogyott;
            }
        }
        return static_cast<unsigned char>(*p);
    };
    const auto lep = [&p, &nez] {
        ++p;
        return nez();
    };
    int c = nez();
    while (feher(c)) {
        c = lep();
    }
    const bool negativ = c == '-';
    if (c == '-' || c == '+') {
        c = lep();
    }
    unsigned d = jegy(c);
    const bool szamjegy = d <= 9;
    std::uint64_t ertek = 0;
    while (d <= 9) {
        ertek = ertek * 10 + d;
        if (ertek > hatar) {
            ertek = hatar + 1;
        }
        d = jegy(lep());
    }
    be.eleje = static_cast<std::size_t>(p - be.blokk.data());
    const bool kesz = szamjegy && ertek <= (negativ ? hatar : hatar - 1);
    if (kesz) {
        cel = static_cast<std::int32_t>(negativ ? -static_cast<std::int64_t>(ertek) : static_cast<std::int64_t>(ertek));
    }
    return kesz;
}

}  // namespace

void megnyit(egeszbe& be, int fd)
{
    megnyit(be.be, fd);
    be.elakadt = false;
}

bool egeszolvas(std::int32_t& cel, egeszbe& be)
{
    if (be.elakadt) {
        return false;
    }
    be.elakadt = !ertelmez(cel, be.be);
    return !be.elakadt;
}
