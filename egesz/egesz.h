#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "konzol.h"

// The magnitude of the most negative 32-bit value; digits past it cannot make a 32-bit answer.
inline constexpr std::uint64_t egeszhatar = 2147483648;

// A blank, \t, \n, \v, \f or \r: one bit each in a mask of the bytes up to a blank, which
// costs fewer steps than the comparisons. The end of the input, as -1, is none of them.
constexpr bool feherbajt(int c)
{
    constexpr std::uint64_t feherek = (std::uint64_t{1} << ' ') | (0x1F << '\t');
    const auto b = static_cast<unsigned>(c);
    return b <= ' ' && ((feherek >> b) & 1) != 0;
}

// Sets cel to the magnitude ertek with its sign where that fits in 32 bits, and leaves it as it
// was where it does not; whether it fits. Both parses end in it.
inline bool elojeles(std::int32_t& cel, std::uint64_t ertek, bool negativ)
{
    if (ertek > (negativ ? egeszhatar : egeszhatar - 1)) {
        return false;
    }
    cel = static_cast<std::int32_t>(negativ ? -static_cast<std::int64_t>(ertek) : static_cast<std::int64_t>(ertek));
    return true;
}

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
    return (k.allapot == bemenetallapot::olvashato && egeszszavankent(cel, k)) || egeszbajtonkent(cel, k);
}

// The fast path's words: a multiple of mindenbajt has the same value in each of the eight bytes.
inline constexpr std::uint64_t mindenbajt = 0x0101010101010101;
inline constexpr std::size_t szobajt = sizeof(std::uint64_t);
// What the fast path may look at past the white space: a sign and two words.
inline constexpr std::size_t szohely = 1 + 2 * szobajt;

// Eight bytes from p as a word, the first in the lowest byte whatever the machine's byte order.
inline std::uint64_t szo(const char* p)
{
    std::uint64_t w = 0;
    std::memcpy(&w, p, sizeof w);
    if constexpr (std::endian::native == std::endian::big) {
        w = __builtin_bswap64(w);
    }
    return w;
}

// How many bytes of w, from the lowest, are digits. Less '0', a byte below '0' gets its high bit
// set; plus 0x46, a byte above '9' does; a byte of 0x80 or more has it already. Borrows and carries
// move up only, and every byte below the first that is not a digit is a digit, which makes
// neither: so that byte is judged right, and the ones above it do not count.
inline unsigned jegyekszama(std::uint64_t w)
{
    const std::uint64_t nemjegy = ((w - '0' * mindenbajt) | (w + 0x46 * mindenbajt) | w) & 0x80 * mindenbajt;
    return static_cast<unsigned>(std::countr_zero(nemjegy)) / 8;
}

// The value of eight digit values in w, the most significant in the lowest byte: neighbours are
// paired into bytes, then the pairs into 16-bit fours and those into the eight, all of one step at
// once in a multiply.
inline std::uint64_t nyolcjegy(std::uint64_t w)
{
    w = w * 10 + (w >> 8);
    constexpr std::uint64_t parok = 0x000000FF000000FF;
    return (((w & parok) * (100 + (1000000ULL << 32))) + (((w >> 16) & parok) * (1 + (10000ULL << 32)))) >> 32;
}

inline bool egeszszavankent(std::int32_t& cel, konzol& k)
{
    if (k.veg <= szohely) {
        return false;
    }
    const std::size_t utolso = k.veg - szohely;
    std::size_t i = k.eleje;
    while (i < utolso && feherbajt(k.be[i])) {
        ++i;
    }
    if (i >= utolso) {
        return false;
    }
    const char* p = k.be.data() + i;
    const bool negativ = *p == '-';
    p += *p == '-' || *p == '+' ? 1 : 0;
    const std::uint64_t elso = szo(p);
    const std::uint64_t masodik = szo(p + szobajt);
    const unsigned elejen = jegyekszama(elso);
    const unsigned utana = elejen == szobajt ? jegyekszama(masodik) : 0;
    if (elejen == 0 || utana > 2) {
        return false;
    }
    // The digits shifted to the top of the word: the zero bytes below them read as leading zeros.
    std::uint64_t ertek = nyolcjegy((elso - '0' * mindenbajt) << (8 * (szobajt - elejen)));
    const std::uint64_t farok = masodik - '0' * mindenbajt;
    const std::uint64_t kilencedik = farok & 0xFF;
    const std::uint64_t tizedik = (farok >> 8) & 0xFF;
    ertek = utana == 0 ? ertek : utana == 1 ? ertek * 10 + kilencedik : ertek * 100 + kilencedik * 10 + tizedik;
    if (!elojeles(cel, ertek, negativ)) {
        return false;
    }
    k.eleje = static_cast<std::size_t>(p + elejen + utana - k.be.data());
    // The byte after the number is inside the line.
    k.sorkozben = true;
    return true;
}
