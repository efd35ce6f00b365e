#pragma once

// The integer unit's own: what its two parses share, and the word arithmetic of the fast path.
// Private to the unit: egesz.h includes it for the fast path, which is inline so that a loop of
// reads holds it whole, and nothing else does.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace egeszbelso {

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

// A multiple of mindenbajt has the same value in each of a word's eight bytes.
inline constexpr std::uint64_t mindenbajt = 0x0101010101010101;
inline constexpr std::size_t szobajt = sizeof(std::uint64_t);
// What the fast path may look at past the white space: a sign and two words.
inline constexpr std::size_t szohely = 1 + 2 * szobajt;

// Eight bytes from p as a word, the first in the lowest byte whatever the machine's byte order.
inline std::uint64_t szoertek(const char* p)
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

}  // namespace egeszbelso
