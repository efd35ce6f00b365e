#pragma once

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "konzol.h"

inline constexpr std::string_view elemeleje = "A(z) ";
inline constexpr std::string_view elemvege = ". elem:";
// Room for "A(z) ", the widest 32-bit number and ". elem:".
inline constexpr std::size_t elemsormeret = 32;

// The prompts "A(z) %d. elem:", the hot path of a long list: nothing is formatted. The current
// prompt is the first sorhossz bytes of sor, its number kept as decimal digits that are counted
// up in place. Inline, so that the loop of main holds it whole.
struct elemkerdes {
    std::array<char, elemsormeret> sor;
    std::size_t sorhossz;
};

// Starts the prompts at the number sorszam, which is positive.
inline void elsoelem(elemkerdes& e, std::int32_t sorszam)
{
    e.sor.fill(' ');
    char* const eleje = e.sor.data();
    char* const szam = std::copy(elemeleje.begin(), elemeleje.end(), eleje);
    char* const utana = std::to_chars(szam, eleje + e.sor.size(), sorszam).ptr;
    e.sorhossz = static_cast<std::size_t>(std::copy(elemvege.begin(), elemvege.end(), utana) - eleje);
}

// Counts the number up by one. A carry past the first digit lands on the blank before it: the
// number is all nines, it becomes a one followed by zeros, and ". elem:" moves one place on.
inline void kovetkezoelem(elemkerdes& e)
{
    std::size_t i = e.sorhossz - elemvege.size() - 1;
    while (e.sor[i] == '9') {
        e.sor[i] = '0';
        --i;
    }
    if (e.sor[i] != ' ') {
        ++e.sor[i];
        return;
    }
    e.sor[i + 1] = '1';
    e.sor[e.sorhossz - elemvege.size()] = '0';
    std::copy(elemvege.begin(),
              elemvege.end(),
              e.sor.begin() + static_cast<std::ptrdiff_t>(e.sorhossz - elemvege.size() + 1));
    ++e.sorhossz;
}

// Writes the current prompt and counts on to the next. Where the output has room for the whole
// of sor, that fixed size is copied, which costs less than the exact length; the next prompt
// overwrites what lies past this one. The copy is copy_n, which the compiler makes two moves: a
// fortified memcpy would call the C library to check again the room checked here, a sixth of the
// loop's time.
inline void kerdez(konzol& k, elemkerdes& e)
{
    char* const hely = foglal(k, elemsormeret);
    if (hely != nullptr) {
        std::copy_n(e.sor.data(), elemsormeret, hely);
        kiirva(k, e.sorhossz);
    } else {
        kiir(k, std::string_view(e.sor.data(), e.sorhossz));
    }
    kovetkezoelem(e);
}
