// Every read of a test binary linked with -Wl,--wrap=read first fills the whole of the caller's
// buffer with white space and digits, in a pattern that moves on at each read: what a parser finds
// past the bytes a read brought is then what an earlier, longer read could have left, never zeros.

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstring>
#include <string_view>

#include <sys/types.h>

namespace {

constexpr std::string_view stale = "1 2\t3\n4 5\v6\f7\r8 90 12  3456789 ";

}  // namespace

extern "C" {

// NOLINTBEGIN(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp): the linker's names
ssize_t __real_read(int fd, void* buffer, std::size_t size);

ssize_t __wrap_read(int fd, void* buffer, std::size_t size)
{
    static std::atomic<std::size_t> shift{0};
    const std::size_t from = shift++;
    auto* const bytes = static_cast<char*>(buffer);
    std::size_t filled = 0;
    for (std::size_t at = from % stale.size(); filled < size; at = 0) {
        const std::size_t n = std::min(stale.size() - at, size - filled);
        std::memcpy(bytes + filled, stale.data() + at, n);
        filled += n;
    }
    return __real_read(fd, buffer, size);
}
// NOLINTEND(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)
}
