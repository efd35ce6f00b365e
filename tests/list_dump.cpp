// A heap that shows heaplist's list: free writes the bytes of the last block of 4-byte elements
// that calloc gave, as they stand when it is released, to the file that HATPROG_LIST_DUMP names.
// Like small_heap, it gives no block past a GiB, so that a refused count is refused on any machine.

#include <cstddef>
#include <cstdlib>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr std::size_t largest = std::size_t{1} << 30;
constexpr std::size_t element = 4;

// The block that the list is, and its size. A preloaded heap of one process: its state is its own.
// NOLINTBEGIN(cppcoreguidelines-avoid-non-const-global-variables)
void* list = nullptr;
std::size_t list_bytes = 0;
// NOLINTEND(cppcoreguidelines-avoid-non-const-global-variables)

void dump(const char* path)
{
    const int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const char* bytes = static_cast<const char*>(list);
    std::size_t left = list_bytes;
    while (fd >= 0 && left > 0) {
        const ssize_t n = ::write(fd, bytes, left);
        if (n <= 0) {
            break;
        }
        bytes += n;
        left -= static_cast<std::size_t>(n);
    }
    if (fd >= 0) {
        ::close(fd);
    }
}

}  // namespace

extern "C" {

// glibc's own allocators, under the names it exports for interposers such as this one.
// NOLINTBEGIN(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp): glibc's names
void* __libc_calloc(std::size_t nmemb, std::size_t size);
void __libc_free(void* ptr);
// NOLINTEND(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)

void* calloc(std::size_t nmemb, std::size_t size)
{
    std::size_t bytes = 0;
    if (__builtin_mul_overflow(nmemb, size, &bytes) || bytes > largest) {
        return nullptr;
    }
    void* const block = __libc_calloc(nmemb, size);
    if (size == element && block != nullptr) {
        list = block;
        list_bytes = bytes;
    }
    return block;
}

void free(void* ptr)
{
    const char* const path = std::getenv("HATPROG_LIST_DUMP");
    if (ptr != nullptr && ptr == list && path != nullptr) {
        dump(path);
        list = nullptr;
    }
    __libc_free(ptr);
}
}
