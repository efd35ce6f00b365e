#pragma once

#include <cstddef>
#include <cstdio>
#include <span>

// The buffer standard input gets when it is not a terminal: a long input then moves in large
// blocks, with few system calls, instead of in the C library's default 4 KiB.
inline constexpr std::size_t puffermeret = std::size_t{128} * 1024;

// Gives standard input the caller's buffer when it is not a terminal; must come before any read.
// A terminal keeps the C library's own line buffering: that is what flushes a prompt to the screen
// before the program waits for the answer. The buffer must outlive the stream's use, so the caller
// ends that with bemenet_elenged while the buffer is still there.
void bemenet_pufferel(std::span<char, puffermeret> puffer);

// Ends the use of the buffer bemenet_pufferel gave standard input: what was read ahead of a file
// goes back to it, as the C library would do at exit, so that whatever reads the same input next
// starts right after what the program took; then the stream is closed.
void bemenet_elenged();

// Writes out what standard output still holds. Returns the exit status that tells whether
// everything written reached standard output: 0 when it did, 1 when any write failed, an earlier
// one too.
int lezar();
