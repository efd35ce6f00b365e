#pragma once

#include <cstdint>
#include <cstdio>

// Reads one signed 32-bit decimal integer from be into cel, in the manner of "%d": white space
// (blank, \t, \n, \v, \f, \r) is skipped, then an optional + or - and one or more digits are taken;
// the first byte after the digits stays unread. A value outside the 32-bit range fails like an
// answer that is not a number. A failure sets elakadt, and once it is set every read fails at once
// without touching the input. On failure cel is left as it was. Returns whether cel was set.
bool egeszolvas(std::int32_t& cel, bool& elakadt, std::FILE* be = stdin);

// Reads and throws away the input up to and including the next line end, so that the rest of
// what a person typed on the last line is not left over for the shell.
void sorvegig(std::FILE* be = stdin);
