#pragma once

#include <cstddef>
#include <cstdio>
#include <span>

// The buffer a stream gets when it is not a terminal: a long input then moves in large blocks, with
// few system calls, instead of in the C library's default 4 KiB.
inline constexpr std::size_t puffermeret = std::size_t{128} * 1024;

// Gives folyam the caller's buffer when it is not a terminal; must come before any other use of
// folyam. A terminal keeps the C library's own line buffering: that is what flushes a prompt to
// the screen before the program waits for the answer. The buffer must outlive the stream's use,
// so the caller ends with lezar() while the buffer is still there.
void pufferel(std::FILE* folyam, std::span<char, puffermeret> puffer);

// Ends the use of the standard streams: closes standard output, which writes out what is still
// buffered, and standard input. Returns the exit status that tells whether everything written
// reached standard output: 0 when it did, 1 when any write failed, an earlier one too.
int lezar();
