#pragma once

#include <array>
#include <cstddef>

#include <unistd.h>

// What one read of the input may bring: a whole block from a file, whatever a pipe holds, one
// line from a terminal.
inline constexpr std::size_t bemenetblokk = std::size_t{128} * 1024;
// A cache line: the kernel fills a block that starts on one fastest. A whole page would put the
// block at the same offsets as heaplist's block of prompts, and the processor then takes loads
// from one for stores to the other.
inline constexpr std::size_t igazitas = 64;

// The input of a program, read a block at a time straight from its descriptor, so that no read
// ever waits for more than is already there. blokk[eleje, veg) is what was read and not yet used.
// Not to be copied: it is the only owner of what it has read.
struct bemenet {
    int fd;
    bool fajl;     // a regular file: what was read past the last byte used goes back to it
    bool kijelzo;  // standard output is a terminal: it is written out before every read
    bool vege;     // the input ended or could not be read: nothing more is read, ever
    std::size_t eleje;
    std::size_t veg;
    alignas(igazitas) std::array<char, bemenetblokk> blokk;
};

// Makes be read fd, from nothing read yet.
void megnyit(bemenet& be, int fd = STDIN_FILENO);

// Reads the next block into a used-up blokk. First writes out standard output when it is a
// terminal, so that a prompt is on the screen before the read waits for its answer. False at the
// end of the input or at an error reading it; either ends the input for the rest of the run.
bool tolt(bemenet& be);

// Gives back to a regular file what was read past the last byte used, so that whatever reads the
// same file next starts right there. From a pipe or a terminal that cannot be given back.
void visszaad(bemenet& be);

// Reads and throws away the input through the next line end, so that the rest of a line a person
// typed is not left over for the shell, then gives back what was read past it.
void sorvegig(bemenet& be);
