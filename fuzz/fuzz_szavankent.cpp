// The integer parse's fast path against its byte-by-byte parse, on the same bytes read the same
// way: wherever the fast path takes a number, the byte-by-byte parse takes the same value and ends
// in the same place, inside the same line; wherever it does not, it has changed nothing. Each
// input also runs with a tail of short numbers, so that even a short one gives the fast path room
// to work in.

#include <cstdint>
#include <memory>
#include <string>

#include "egesz.h"
#include "require.h"
#include "stream.h"
#include "unread.h"

namespace {

constexpr int reads = 64;

// The same unread bytes, and the same standing of the input.
bool same(const konzol& a, const konzol& b)
{
    return benez(a) == benez(b) && olvashato(a) == olvashato(b);
}

// From a file, or from a socket whose first read ends at cut.
void compare(const std::string& bytes, std::size_t cut = 0)
{
    const auto stream = [&bytes, cut] {
        return cut == 0 ? byte_stream(bytes)
                        : byte_stream(input_kind::messages, {bytes.substr(0, cut), bytes.substr(cut)});
    };
    const byte_stream in_fast = stream();
    const byte_stream in_bytes = stream();
    const auto fast = std::make_unique<konzol>();
    const auto slow = std::make_unique<konzol>();
    megnyit(*fast, in_fast.fd());
    megnyit(*slow, in_bytes.fd());
    betolt(*fast);
    betolt(*slow);
    for (int i = 0; i < reads && olvashato(*slow); ++i) {
        constexpr std::int32_t untouched = 0x5a5a5a5a;
        std::int32_t by_word = untouched;
        std::int32_t by_byte = untouched;
        const char* const before = benez(*fast).data();
        if (egeszszavankent(by_word, *fast)) {
            require(egeszbajtonkent(by_byte, *slow) && by_word == by_byte && same(*fast, *slow));
            continue;
        }
        // cppcheck-suppress knownConditionTrueFalse ; egeszszavankent could move it, and must not
        require(by_word == untouched && benez(*fast).data() == before);
        const bool kesz = egeszbajtonkent(by_byte, *slow);
        require(egeszbajtonkent(by_word, *fast) == kesz && by_word == by_byte && same(*fast, *slow));
    }
    // Both stopped at the same place of the same line: the end reads the same rest of it.
    befejez(*fast);
    befejez(*slow);
    require(unread(*fast, in_fast) == unread(*slow, in_bytes));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string bytes(reinterpret_cast<const char*>(data), size);
    compare(bytes);
    for (int i = 0; i < 16; ++i) {
        bytes += " 1";
    }
    compare(bytes);
    // A read that ends anywhere, over what the block held before.
    compare(bytes, 1 + (size > 0 ? data[0] % (size + 31) : 0));
    return 0;
}
