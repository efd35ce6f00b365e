// A heap that gives no block of more than a GiB, as a heap of 32 bits cannot give 4 GiB: calloc
// and malloc refuse a larger one with a null pointer, and calloc one whose size overflows.
// Preloaded into heaplist, it shows whether the list's size is counted without wrapping, on a
// machine of any width and without an address-space limit, which an emulator ignores.

#include <cstddef>

namespace {

constexpr std::size_t largest = std::size_t{1} << 30;

}  // namespace

extern "C" {

// glibc's own allocators, under the names it exports for interposers such as this one.
// NOLINTBEGIN(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp): glibc's names
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_malloc(std::size_t size);
// NOLINTEND(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)

void* calloc(std::size_t count, std::size_t size)
{
    std::size_t bytes = 0;
    return __builtin_mul_overflow(count, size, &bytes) || bytes > largest ? nullptr : __libc_calloc(count, size);
}

void* malloc(std::size_t size)
{
    return size > largest ? nullptr : __libc_malloc(size);
}
}
