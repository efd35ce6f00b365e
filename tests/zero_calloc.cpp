// A heap that gives nothing for nothing: calloc of zero bytes returns a null pointer, which the C
// standard allows. Preloaded into heaplist, it shows whether a count of 0 depends on what a heap
// gives for zero bytes.

#include <cstddef>

extern "C" {

// glibc's own calloc, under the name it exports for interposers such as this one.
// NOLINTNEXTLINE(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp): glibc's name
void* __libc_calloc(std::size_t count, std::size_t size);

void* calloc(std::size_t count, std::size_t size)
{
    return count == 0 || size == 0 ? nullptr : __libc_calloc(count, size);
}
}
