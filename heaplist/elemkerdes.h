#pragma once

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "konzol.h"

inline constexpr std::string_view elemeleje = "A(z) ";
inline constexpr std::string_view elemvege = ". elem:";
// Room for "A(z) ", the widest 32-bit number and ". elem:".
inline constexpr std::size_t elemsormeret = 32;
// The prompts of one last digit each, from 0 to 9, which are all of one length.
inline constexpr std::size_t tizes = 10;

// The prompts "A(z) %d. elem:", the hot path of a long list: nothing is formatted. The current
// prompt is the first sorhossz bytes of sor, its number kept as decimal digits that are counted
// up in place. Inline, so that the loop of main holds it whole. A plain array: every index into it
// lies inside the prompt, which the room for the widest number keeps inside sor.
struct elemkerdes {
    char sor[elemsormeret];
    std::size_t sorhossz;
};

// Starts the prompts at the number sorszam, which is positive.
inline void elsoelem(elemkerdes& e, std::int32_t sorszam)
{
    std::fill_n(e.sor, elemsormeret, ' ');
    char* const eleje = e.sor;
    char* const szam = std::copy(elemeleje.begin(), elemeleje.end(), eleje);
    char* const utana = std::to_chars(szam, eleje + elemsormeret, sorszam).ptr;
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
    std::copy(elemvege.begin(), elemvege.end(), e.sor + e.sorhossz - elemvege.size() + 1);
    ++e.sorhossz;
}

// Writes the current prompt and counts on to the next. Where the output has room for the whole
// of sor, that fixed size is copied, which costs less than the exact length; the next prompt
// overwrites what lies past this one. The copy is copy_n, which the compiler makes two moves: a
// fortified memcpy would call the C library to check again the room checked here.
inline void kerdez(konzol& k, elemkerdes& e)
{
    char* const hely = kihely(k, elemsormeret);
    if (hely != nullptr) {
        std::copy_n(e.sor, elemsormeret, hely);
        kitolt(k, e.sorhossz);
    } else {
        kiir(k, std::string_view(e.sor, e.sorhossz));
    }
    kovetkezoelem(e);
}

// The place of the last digit of the current prompt's number.
inline std::size_t utolsojegy(const elemkerdes& e)
{
    return e.sorhossz - elemvege.size() - 1;
}

// How many prompts there are from the current one to the last of its ten, whose last digit is 9.
inline std::size_t tizedig(const elemkerdes& e)
{
    return static_cast<std::size_t>('9' + 1 - e.sor[utolsojegy(e)]);
}

// Writes the current prompt and those after it, n of them, at most tizedig(e), from hely on, where
// the output has room for the whole of sor after the last one. Nothing is counted on: the output
// takes as many of them as are answered, and leptet counts on by as many. They are all of one length,
// and differ in the last digit alone: sor stays in registers, copied whole as in kerdez, and the
// digit is written after it.
inline void kerdesek(char* hely, const elemkerdes& e, std::size_t n)
{
    char sor[elemsormeret];
    std::copy_n(e.sor, elemsormeret, sor);
    const std::size_t hossz = e.sorhossz;
    const std::size_t utolso = utolsojegy(e);
    const char jegy = e.sor[utolso];
    const auto kerdes = [&](std::size_t i) {
        std::copy_n(sor, elemsormeret, hely + i * hossz);
        hely[i * hossz + utolso] = static_cast<char>(jegy + static_cast<char>(i));
    };
    // All ten, the most common, unrolled: no count to keep.
    if (n == tizes) {
#pragma GCC unroll 10
        for (std::size_t i = 0; i < tizes; ++i) {
            kerdes(i);
        }
        return;
    }
    for (std::size_t i = 0; i < n; ++i) {
        kerdes(i);
    }
}

// Counts on by n prompts, at most tizedig(e).
inline void leptet(elemkerdes& e, std::size_t n)
{
    if (n < tizedig(e)) {
        e.sor[utolsojegy(e)] = static_cast<char>(e.sor[utolsojegy(e)] + static_cast<char>(n));
    } else {
        e.sor[utolsojegy(e)] = '9';
        kovetkezoelem(e);
    }
}
