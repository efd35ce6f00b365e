#pragma once

#include <cstdlib>

// A broken property: libFuzzer reports the crash and keeps the input.
inline void require(bool holds)
{
    if (!holds) {
        std::abort();
    }
}
