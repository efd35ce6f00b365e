#pragma once

#include <cstddef>
#include <cstdio>

// Whether be is a file that can be rewound, and so can be read ahead in whole blocks: seeking to
// where the stream stands fails on a pipe or a terminal. For a file, whatever the stream has read
// ahead goes back to it first, so that every fread after this reads the file directly, with no
// copy through the stream's buffer.
bool blokkonkent(std::FILE* be);

// Gives back to a file read by blocks the last tobb bytes read and not used, so that whatever reads
// the same input next starts right after what the program took.
void visszaad(std::FILE* be, std::size_t tobb);

// Writes out what standard output still holds. Returns the exit status that tells whether
// everything written reached standard output: 0 when it did, 1 when any write failed, an earlier
// one too.
int lezar();
