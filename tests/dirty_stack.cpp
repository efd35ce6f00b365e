// A stack left dirty: before main, the stack below is filled with bytes that are no zero, so that
// a local that a program reads before it sets it shows in its output instead of reading as the
// zero that a fresh stack holds. Preloaded into a program.

#include <cstddef>
#include <cstring>

namespace {

// Well past the deepest frame of any program: the console's blocks lie in main's.
constexpr std::size_t depth = std::size_t{512} * 1024;
constexpr unsigned char dirt = 0x5a;

}  // namespace

// Run by the loader, before main, from its place in .init_array.
[[gnu::constructor, gnu::noinline]] void smudge()
{
    unsigned char stack[depth];
    std::memset(stack, dirt, depth);
    // The bytes are to stay behind: the compiler must not drop a store that nothing reads.
    asm volatile("" : : "r"(stack) : "memory");
}
