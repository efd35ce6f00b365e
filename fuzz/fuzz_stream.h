#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

// The fuzzer's bytes as a read-only stream; the copy also gives empty input a valid buffer.
struct fuzz_stream {
    fuzz_stream(const std::uint8_t* data, std::size_t size)
        : bytes(reinterpret_cast<const char*>(data), size), file(::fmemopen(bytes.data(), bytes.size(), "r"))
    {
        if (file == nullptr) {
            std::abort();
        }
    }
    std::string bytes;
    struct closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    std::unique_ptr<std::FILE, closer> file;
};

// A broken property: libFuzzer reports the crash and keeps the input.
inline void require(bool holds)
{
    if (!holds) {
        std::abort();
    }
}
