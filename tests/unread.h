#pragma once

#include <string>

#include "bemenet.h"
#include "stream.h"

// What is still unread after be has read from in: what be holds and has not used, then the rest
// of in.
inline std::string unread(const bemenet& be, const byte_stream& in)
{
    return std::string(be.blokk.data() + be.eleje, be.veg - be.eleje) + in.rest();
}
