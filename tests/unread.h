#pragma once

#include <string>

#include "konzol.h"
#include "stream.h"

// What is still unread after k has read from in: what k holds and has not used, then the rest
// of in.
inline std::string unread(const konzol& k, const byte_stream& in)
{
    return std::string(benez(k)) + in.rest();
}
