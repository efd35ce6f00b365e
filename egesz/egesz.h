#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "egesz_belso.h"
#include "konzol.h"

// The byte-by-byte parse of egeszolvas, which takes any bytes and refills the block as it goes.
bool egeszbajtonkent(std::int32_t& cel, konzol& k);

// The fast path of egeszolvas, for a long list of numbers: most of one is read as two words of
// eight bytes. It takes white space and a number of one to ten digits that fits, lying in the
// block with room to spare, and then sets cel and moves on just as egeszbajtonkent would; for
// anything else (the block's last bytes, more digits, no digit, a value out of range) it returns
// false with nothing changed, and egeszbajtonkent decides.
inline bool egeszszavankent(std::int32_t& cel, konzol& k);

// Reads one signed 32-bit decimal integer into cel, in the manner of "%d": white space (blank, \t,
// \n, \v, \f, \r) is skipped, then an optional + or - and one or more digits are taken; the first
// byte after the digits is left for the next read. A value outside the 32-bit range fails like an
// answer that is not a number. On failure cel is left as it was, and every later read fails at
// once, as it does once the input has ended. Returns whether cel was set.
inline bool egeszolvas(std::int32_t& cel, konzol& k)
{
    return (olvashato(k) && egeszszavankent(cel, k)) || egeszbajtonkent(cel, k);
}

inline bool egeszszavankent(std::int32_t& cel, konzol& k)
{
    using egeszbelso::mindenbajt;
    using egeszbelso::szobajt;
    using egeszbelso::szohely;
    const std::string_view blokk = olvasatlan(k);
    if (blokk.size() <= szohely) {
        return false;
    }
    const char* p = blokk.data();
    const char* const utolso = p + (blokk.size() - szohely);
    while (egeszbelso::feherbajt(*p)) {
        if (++p == utolso) {
            return false;
        }
    }
    const bool negativ = *p == '-';
    p += *p == '-' || *p == '+' ? 1 : 0;
    const std::uint64_t elso = egeszbelso::szoertek(p);
    const std::uint64_t masodik = egeszbelso::szoertek(p + szobajt);
    const unsigned elejen = egeszbelso::jegyekszama(elso);
    const unsigned utana = elejen == szobajt ? egeszbelso::jegyekszama(masodik) : 0;
    if (elejen == 0 || utana > 2) {
        return false;
    }
    // The digits shifted to the top of the word: the zero bytes below them read as leading zeros.
    std::uint64_t ertek = egeszbelso::nyolcjegy((elso - '0' * mindenbajt) << (8 * (szobajt - elejen)));
    const std::uint64_t farok = masodik - '0' * mindenbajt;
    const std::uint64_t kilencedik = farok & 0xFF;
    const std::uint64_t tizedik = (farok >> 8) & 0xFF;
    ertek = utana == 0 ? ertek : utana == 1 ? ertek * 10 + kilencedik : ertek * 100 + kilencedik * 10 + tizedik;
    if (!egeszbelso::elojeles(cel, ertek, negativ)) {
        return false;
    }
    // The byte after the number is inside the line.
    elhasznal(k, p + elejen + utana, true);
    return true;
}
