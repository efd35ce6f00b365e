#pragma once

// A plain model of each of the six programs, written as their rules read and nothing more: input
// taken a byte at a time from the whole of it, numbers read as "%d" reads them, text a line at a
// time. It knows nothing of blocks, reads or the fast path; the differential test holds the
// programs to it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct model_result {
    std::string out;  // the bytes written to standard output
    int status = 0;   // the exit status
    // How far the input is taken: the end of the last line used. From a file that keeps its
    // bytes, the rest is left for the next reader.
    std::size_t taken = 0;
    // heaplist's list as it stands when it is released; none when no list was obtained.
    std::optional<std::vector<std::int32_t>> list;
};

// The largest heap block, in bytes, that the heap of the test gives: a larger list is refused.
inline constexpr std::uint64_t model_heap_limit = std::uint64_t{1} << 30;

// What the program called name (backwards, ownlength, liblength, heaplist, halfsteps, meanfour)
// does with input as its whole standard input.
model_result model_run(std::string_view name, std::string_view input);
