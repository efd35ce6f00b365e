#pragma once

#include <cstdint>

#include "bemenet.h"

// Integer input: the program's input, and whether a read has failed, after which every later one
// fails at once without touching the input.
struct egeszbe {
    bemenet be;
    bool elakadt;
};

// Makes be read fd, from nothing read yet and nothing failed.
void megnyit(egeszbe& be, int fd = STDIN_FILENO);

// Reads one signed 32-bit decimal integer into cel, in the manner of "%d": white space (blank, \t,
// \n, \v, \f, \r) is skipped, then an optional + or - and one or more digits are taken; the first
// byte after the digits is left for the next read. A value outside the 32-bit range fails like an
// answer that is not a number. On failure cel is left as it was. Returns whether cel was set.
bool egeszolvas(std::int32_t& cel, egeszbe& be);
