#pragma once

#include <cstdint>

#include "konzol.h"

// Reads one signed 32-bit decimal integer into cel, in the manner of "%d": white space (blank, \t,
// \n, \v, \f, \r) is skipped, then an optional + or - and one or more digits are taken; the first
// byte after the digits is left for the next read. A value outside the 32-bit range fails like an
// answer that is not a number. On failure cel is left as it was, and every later read fails at
// once, as it does once the input has ended. Returns whether cel was set.
bool egeszolvas(std::int32_t& cel, konzol& k);
