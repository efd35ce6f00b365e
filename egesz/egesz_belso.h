#pragma once

// The integer unit's own: what its two parses share, and the word arithmetic of the fast path.
// Private to the unit: egesz.h includes it for the fast path, which is inline so that a loop of
// reads holds it whole, and nothing else does.

#include <bit>
#include <climits>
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
// was where it does not; whether it fits. Both parses end in it. No branch on the sign, which a
// list of numbers of either sign would guess wrong half the time: counted from the bottom of the
// 32-bit range, whatever lies outside it lies past its top.
inline bool elojeles(std::int32_t& cel, std::uint64_t ertek, bool negativ)
{
    const auto magnitudo = static_cast<std::int64_t>(ertek);
    const std::int64_t ertekkel = negativ ? -magnitudo : magnitudo;
    if (static_cast<std::uint64_t>(ertekkel - INT32_MIN) > UINT32_MAX) {
        return false;
    }
    cel = static_cast<std::int32_t>(ertekkel);
    return true;
}

// A multiple of mindenbajt has the same value in each of a word's eight bytes.
inline constexpr std::uint64_t mindenbajt = 0x0101010101010101;
inline constexpr std::size_t szobajt = sizeof(std::uint64_t);
// What the fast path may look at around the white space byte before a number: a sign and two
// words after it, and the ten bytes that end a number of one digit before them.
inline constexpr std::size_t szohely = 1 + 2 * szobajt;
inline constexpr std::size_t elotte = szobajt;

// The bytes from p that make a Szo, the first in the lowest byte whatever the machine's byte order:
// on a little-endian one the bytes as they lie, on any other assembled byte by byte, which the
// compiler makes one load and a byte swap.
template <typename Szo>
inline Szo kisvegu(const char* p)
{
    Szo w = 0;
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(&w, p, sizeof w);
    } else {
        for (std::size_t i = 0; i < sizeof w; ++i) {
            w |= static_cast<Szo>(static_cast<Szo>(static_cast<unsigned char>(p[i])) << (8 * i));
        }
    }
    return w;
}

// Eight bytes from p as a word, the first in the lowest byte.
inline std::uint64_t szoertek(const char* p)
{
    return kisvegu<std::uint64_t>(p);
}

// The bytes of x, each taken less '0' by an exclusive or, that are not digits, each by its high
// bit: a digit is 0 to 9 then, and anything else has that bit set already or sets it plus 0x76.
// Carries move up only, and every byte below the first that is not a digit is a digit, which makes
// none: so that byte is judged right, and the ones above it do not count.
inline std::uint64_t nemjegyek(std::uint64_t x)
{
    return ((x + 0x76 * mindenbajt) | x) & 0x80 * mindenbajt;
}

// Two bytes from p, the first in the lower.
inline unsigned ketbajt(const char* p)
{
    return kisvegu<std::uint16_t>(p);
}

// The value of eight digit values in w, the most significant in the lowest byte: neighbours are
// paired into bytes, then the pairs into 16-bit fours and those into the eight, each step one
// multiply of the whole word.
inline std::uint64_t nyolcjegy(std::uint64_t w)
{
    w = (w * (1 + (10 << 8))) >> 8;
    w = ((w & 0x00FF00FF00FF00FF) * (1 + (100 << 16))) >> 16;
    return ((w & 0x0000FFFF0000FFFF) * (1 + (10000ULL << 32))) >> 32;
}

// The number that starts at s, a sign or none and one to ten digits, when a white space byte
// follows it and it fits in 32 bits: it sets cel and gives the place of that byte; else nullptr,
// with nothing changed. It reads the two words from s and the ten bytes before the number's end,
// all of which must lie in the block. Where the number ends depends on the two words alone, the
// sign cleared from the first, so that the next number's loads need not wait for this one's value;
// and the value is made without a branch on its length or sign, which a list of numbers of mixed
// lengths and signs would guess wrong.
inline const char* szavakbol(const char* s, std::int32_t& cel)
{
    // The digits of a word, and the most that a 32-bit value has.
    constexpr unsigned szojegy = szobajt;
    constexpr unsigned legtobbjegy = 10;
    const std::uint64_t elso = szoertek(s) ^ '0' * mindenbajt;
    const auto c = static_cast<unsigned>(elso & 0xFF);
    const bool negativ = c == ('-' ^ '0');
    const unsigned elojel = negativ || c == ('+' ^ '0') ? 1 : 0;
    const std::uint64_t vegek = nemjegyek(elso) & ~(std::uint64_t{elojel} << 7);
    // The second word's last byte stands for the end where nothing else does: more than ten
    // digits either way, which the byte-by-byte parse takes.
    const std::uint64_t tovabb = nemjegyek(szoertek(s + szobajt) ^ '0' * mindenbajt) | std::uint64_t{1} << 63;
    const unsigned szamhossz = vegek != 0 ? static_cast<unsigned>(std::countr_zero(vegek)) / 8
                                      : szobajt + static_cast<unsigned>(std::countr_zero(tovabb)) / 8;
    const unsigned jegyek = szamhossz - elojel;
    const char* const vege = s + szamhossz;
    // A line end is what ends most numbers of a list: asked first, it spares the others.
    if (jegyek - 1 >= legtobbjegy || (*vege != '\n' && !feherbajt(static_cast<unsigned char>(*vege)))) {
        return nullptr;
    }
    // The last eight bytes up to the end, those before the first digit shifted out, and the two
    // before them for the first two of ten digits, masked to the digits there are.
    const unsigned elol = jegyek < szojegy ? 8 * (szojegy - jegyek) : 0;
    std::uint64_t ertek = nyolcjegy((szoertek(vege - szobajt) ^ '0' * mindenbajt) >> elol << elol);
    const unsigned felso = jegyek > szojegy ? 8 * (legtobbjegy - jegyek) : 16;
    const unsigned ket = ketbajt(vege - 10) & (0x0F0FU << felso);
    // The pair's value lands in the second byte, 256 times over: 10^8 is 256 times 390625.
    ertek += static_cast<std::uint64_t>((ket * (1 + (10 << 8))) & 0xFF00) * (100000000 / 256);
    return elojeles(cel, ertek, negativ) ? vege : nullptr;
}

// The number after the white space that starts at p, as szavakbol reads it, where the white space
// ends before utolso; else nullptr.
inline const char* feherutan(const char* p, const char* utolso, std::int32_t& cel)
{
    while (feherbajt(p[1])) {
        if (++p == utolso) {
            return nullptr;
        }
    }
    return szavakbol(p + 1, cel);
}

}  // namespace egeszbelso
