#pragma once

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string_view>

inline constexpr std::string_view elemeleje = "A(z) ";
inline constexpr std::string_view elemvege = ". elem:";
// Room for "A(z) ", the widest 32-bit number and ". elem:".
inline constexpr std::size_t elemsormeret = 32;
// Prompts gathered before they are handed to standard output in one piece.
inline constexpr std::size_t blokkmeret = std::size_t{64} * 1024;

// The prompts "A(z) %d. elem:": the hot path of a long list, so nothing is formatted and standard
// output is not called for each one. The current prompt is the first sorhossz bytes of sor, its
// number kept as decimal digits that are counted up in place. Prompts are gathered in blokk and
// handed over once more than atadas bytes are there: when the block is full, or each at once when
// standard output is a terminal (atadas is 0), where a prompt must be on the screen before the
// program waits for the answer. Inline, so that the loop of main holds it whole.
struct elemkeres {
    std::array<char, elemsormeret> sor;
    std::size_t sorhossz;
    std::array<char, blokkmeret> blokk;
    std::size_t gyujtve;
    std::size_t atadas;
};

// Starts the prompts at the number sorszam, which is positive.
inline void elso_elem(elemkeres& k, std::int32_t sorszam, bool kijelzo)
{
    k.sor.fill(' ');
    char* const eleje = k.sor.data();
    char* const szam = std::copy(elemeleje.begin(), elemeleje.end(), eleje);
    char* const utana = std::to_chars(szam, eleje + k.sor.size(), sorszam).ptr;
    k.sorhossz = static_cast<std::size_t>(std::copy(elemvege.begin(), elemvege.end(), utana) - eleje);
    k.gyujtve = 0;
    k.atadas = kijelzo ? 0 : blokkmeret - elemsormeret;
}

// Counts the number up by one. A carry past the first digit lands on the blank before it: the
// number is all nines, it becomes a one followed by zeros, and ". elem:" moves one place on.
inline void kovetkezo_elem(elemkeres& k)
{
    std::size_t i = k.sorhossz - elemvege.size() - 1;
    while (k.sor[i] == '9') {
        k.sor[i] = '0';
        --i;
    }
    if (k.sor[i] != ' ') {
        ++k.sor[i];
        return;
    }
    k.sor[i + 1] = '1';
    k.sor[k.sorhossz - elemvege.size()] = '0';
    std::copy(elemvege.begin(),
              elemvege.end(),
              k.sor.begin() + static_cast<std::ptrdiff_t>(k.sorhossz - elemvege.size() + 1));
    ++k.sorhossz;
}

inline void atad(elemkeres& k)
{
    std::fwrite(k.blokk.data(), 1, k.gyujtve, stdout);
    k.gyujtve = 0;
}

// Gathers the current prompt and counts on to the next. The whole of sor is copied, a fixed size
// that costs less than the exact length; the next prompt overwrites what lies past this one.
inline void kerdez(elemkeres& k)
{
    std::memcpy(k.blokk.data() + k.gyujtve, k.sor.data(), elemsormeret);
    k.gyujtve += k.sorhossz;
    if (k.gyujtve > k.atadas) {
        atad(k);
    }
    kovetkezo_elem(k);
}
