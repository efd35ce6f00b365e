#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>

// A text buffer holds one line and its terminating zero byte: at most 499 bytes of text.
inline constexpr std::size_t szovegmeret = 500;

// The rest of an over-long line is read and thrown away, whatever its length: from a file that can
// be rewound, in blocks of eldobblokk bytes read straight from the file; from anything else (a
// pipe, a terminal), in chunks of eldobdarab bytes that end at the line end.
inline constexpr std::size_t eldobblokk = std::size_t{128} * 1024;
inline constexpr std::size_t eldobdarab = 16384;

// Reads one line from be into szoveg and ends it with a zero byte; the line end (byte 10) is
// consumed, not stored. Of a longer line the first 499 bytes are kept and the rest, through its
// line end, is read and thrown away, so none of it is left for whoever reads the input next.
// The end of input, or an error reading it, ends the line; before any byte it leaves the empty
// text.
void beolvas(std::span<char, szovegmeret> szoveg, std::FILE* be = stdin);

// The number of bytes before the first zero byte of szoveg.
std::int32_t hossz(const char* szoveg);
