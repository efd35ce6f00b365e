#pragma once

#include <cstdint>
#include <span>

#include "konzol.h"

// A text buffer holds one line and its terminating zero byte: at most 499 bytes of text.
inline constexpr std::size_t szovegmeret = 500;

// Reads one line from k into szoveg and ends it with a zero byte; the line end (byte 10) is
// consumed, not stored. Of a longer line the first 499 bytes are kept, and the rest is left for
// the end of the run (befejez), which throws away what of it is there after the results are out.
// The end of the input, or an error reading it, ends the line; before any byte it leaves the
// empty text.
void beolvas(std::span<char, szovegmeret> szoveg, konzol& k);

// The number of bytes before the first zero byte of szoveg.
std::int32_t hossz(const char* szoveg);
