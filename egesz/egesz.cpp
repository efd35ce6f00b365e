#include "egesz.h"

namespace {

// What the parse sees in place of a byte once the input has ended.
constexpr int elfogyott = -1;

// The value of c as a digit; 10 or more when it is not one.
constexpr unsigned jegy(int c)
{
    return static_cast<unsigned>(c) - '0';
}

// Takes the number at the read position of k. The position is kept in locals while the bytes
// are parsed, since a long list of numbers spends its time here; the byte that ends the number
// stays in the block for the next read. Once past the range the value stays just past it, however
// many digits follow: they still belong to this answer.
bool ertelmez(std::int32_t& cel, konzol& k)
{
    const char* itt = k.be.data() + k.eleje;
    const char* blokkvege = k.be.data() + k.veg;
    // The byte at itt, refilling the block when it is used up; elfogyott at the end of the input.
    const auto nez = [&k, &itt, &blokkvege]() -> int {
        if (itt == blokkvege) {
            const bool van = tolt(k);
            itt = k.be.data();
            blokkvege = itt + k.veg;
            if (!van) {
                return elfogyott;
            }
        }
        return static_cast<unsigned char>(*itt);
    };
    const auto lep = [&itt, &nez] {
        ++itt;
        return nez();
    };
    int c = nez();
    while (feherbajt(c)) {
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
        if (ertek > egeszhatar) {
            ertek = egeszhatar + 1;
        }
        d = jegy(lep());
    }
    k.eleje = static_cast<std::size_t>(itt - k.be.data());
    return szamjegy && elojeles(cel, ertek, negativ);
}

}  // namespace

bool egeszbajtonkent(std::int32_t& cel, konzol& k)
{
    if (k.allapot != bemenetallapot::olvashato) {
        return false;
    }
    const bool kesz = ertelmez(cel, k);
    if (!kesz && k.allapot == bemenetallapot::olvashato) {
        k.allapot = bemenetallapot::elakadt;
    }
    // The byte after the number, or what stopped the parse, is inside the line.
    k.sorkozben = k.allapot != bemenetallapot::lezart;
    return kesz;
}
