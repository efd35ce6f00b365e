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
    std::string_view blokk = benez(k);
    const char* itt = blokk.data();
    // The byte at itt, refilling the block when it is used up; elfogyott at the end of the input.
    const auto nez = [&k, &itt, &blokk]() -> int {
        if (itt == blokk.data() + blokk.size()) {
            bevesz(k, itt);
            const bool van = betolt(k);
            blokk = benez(k);
            itt = blokk.data();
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
    while (egeszbelso::feherbajt(c)) {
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
        if (ertek > egeszbelso::egeszhatar) {
            ertek = egeszbelso::egeszhatar + 1;
        }
        d = jegy(lep());
    }
    // The byte after the number, or what stopped the parse, is inside the line.
    bevesz(k, itt);
    return szamjegy && egeszbelso::elojeles(cel, ertek, negativ);
}

}  // namespace

bool egeszbajtonkent(std::int32_t& cel, konzol& k)
{
    if (!olvashato(k)) {
        return false;
    }
    const bool kesz = ertelmez(cel, k);
    if (!kesz) {
        elakad(k);
    }
    return kesz;
}
