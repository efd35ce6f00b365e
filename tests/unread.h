#pragma once

#include <string>

#include "egesz.h"
#include "stream.h"

// What is still unread after the integer reads from in: what the reader holds and has not used,
// then the stream.
inline std::string unread(const egeszbe& be, const byte_stream& in)
{
    return std::string(be.blokk.data() + be.eleje, be.hossz - be.eleje) + in.rest();
}
