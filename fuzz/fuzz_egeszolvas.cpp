// egeszolvas on any bytes, read after read: it agrees with strtoll over the same token and the
// 32-bit range, stands just past the digits after a success, and stays failed once it failed.

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include "egesz.h"
#include "require.h"
#include "stream.h"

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const byte_stream in(bytes);
    egeszbe be{in.get()};
    std::size_t pos = 0;
    for (int i = 0; i < reads; ++i) {
        constexpr std::int32_t untouched = 0x5a5a5a5a;
        std::int32_t cel = untouched;
        if (be.elakadt) {
            const long before = std::ftell(in.get());
            const int ahead = be.elore;
            require(!egeszolvas(cel, be));
            require(cel == untouched && be.elakadt);
            require(std::ftell(in.get()) == before && be.elore == ahead);
            continue;
        }
        const std::optional<std::int32_t> expected = expected_number(bytes, pos);
        const bool kesz = egeszolvas(cel, be);
        require(kesz == expected.has_value() && be.elakadt == !kesz);
        require(cel == expected.value_or(untouched));
        if (kesz) {
            // The reader stands just past the digits: the byte there, if any, is the one it holds.
            const long read_ahead = be.elore >= 0 ? 1 : 0;
            require(std::ftell(in.get()) - read_ahead == static_cast<long>(pos));
            require(pos == bytes.size() ? be.elore == EOF : be.elore == static_cast<unsigned char>(bytes[pos]));
        }
    }
    return 0;
}
