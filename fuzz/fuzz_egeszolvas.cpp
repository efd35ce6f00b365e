// egeszolvas on any bytes, read after read, from a file and from a pipe: it agrees with strtoll
// over the same token and the 32-bit range, stands just past what it took, and stays failed once
// it failed.

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "egesz.h"
#include "require.h"
#include "stream.h"
#include "unread.h"

namespace {

constexpr int reads = 8;

bool white(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool digit(char c)
{
    return c >= '0' && c <= '9';
}

// The value of the number at pos of bytes, and where its digits end; nothing when none is there
// or it does not fit in 32 bits.
std::optional<std::int32_t> expected_number(const std::string& bytes, std::size_t& pos)
{
    while (pos < bytes.size() && white(bytes[pos])) {
        ++pos;
    }
    const std::size_t start = pos;
    if (pos < bytes.size() && (bytes[pos] == '+' || bytes[pos] == '-')) {
        ++pos;
    }
    const std::size_t digits = pos;
    while (pos < bytes.size() && digit(bytes[pos])) {
        ++pos;
    }
    if (pos == digits) {
        return std::nullopt;
    }
    const std::string token = bytes.substr(start, pos - start);
    errno = 0;
    const long long value = std::strtoll(token.c_str(), nullptr, 10);
    if (errno == ERANGE || value < INT32_MIN || value > INT32_MAX) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

// The reads on one stream: a file, a pipe, or a socket whose first read ends at cut. From a file
// the reader stands just past each answer it took; from each, what it leaves unread at the end,
// and after befejez, is exactly what it did not take.
void read_all(const std::string& bytes, input_kind kind, std::size_t cut = 0)
{
    const byte_stream in = kind == input_kind::messages
                               ? byte_stream(kind, {bytes.substr(0, cut), bytes.substr(cut)})
                               : byte_stream(bytes, kind);
    const auto k = std::make_unique<konzol>();
    megnyit(*k, in.fd());
    std::size_t pos = 0;
    for (int i = 0; i < reads; ++i) {
        constexpr std::int32_t untouched = 0x5a5a5a5a;
        std::int32_t cel = untouched;
        if (!olvashato(*k)) {
            const std::string_view before = benez(*k);
            require(!egeszolvas(cel, *k));
            // cppcheck-suppress knownConditionTrueFalse ; egeszolvas could move it, and must not
            require(cel == untouched && !olvashato(*k) && benez(*k).data() == before.data());
            continue;
        }
        const std::optional<std::int32_t> expected = expected_number(bytes, pos);
        const bool kesz = egeszolvas(cel, *k);
        require(kesz == expected.has_value() && (kesz || !olvashato(*k)));
        require(cel == expected.value_or(untouched));
        if (kind == input_kind::bytes) {
            require(::lseek(in.fd(), 0, SEEK_CUR) - static_cast<off_t>(benez(*k).size())
                    == static_cast<off_t>(pos));
        }
    }
    if (kind != input_kind::bytes) {
        require(unread(*k, in) == bytes.substr(pos));
        return;
    }
    befejez(*k);
    const std::size_t line_end = bytes.find('\n', pos);
    require(unread(*k, in) == (line_end == std::string::npos ? "" : bytes.substr(line_end + 1)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    read_all(bytes, input_kind::bytes);
    read_all(bytes, input_kind::pipe);
    // A read that ends anywhere, over what the block held before.
    if (size > 1) {
        read_all(bytes, input_kind::messages, 1 + data[0] % (size - 1));
    }
    return 0;
}
