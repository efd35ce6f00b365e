// The end of a program whose checked container access failed. Distributions build with
// _GLIBCXX_ASSERTIONS, under which libstdc++'s operator[] of std::array, std::span and
// std::string_view checks its index and calls this function on a bad one. The library's own
// definition lives in libstdc++.so, which the programs otherwise do not need: this one ends the
// program as that one does, with the same message on standard error and abort, so that a checked
// build still links only the C library. Its object is linked only into a program that calls it.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdio>
#include <cstdlib>

#include <unistd.h>

#if defined(__GLIBCXX__)

namespace {

// Room for the message: the file, the function and the condition are the compiler's own texts.
constexpr std::size_t uzenetmeret = 1024;

}  // namespace

// NOLINTBEGIN(cert-dcl58-cpp,cert-dcl37-c,cert-dcl51-cpp,bugprone-reserved-identifier): the library's hook, by its own name
namespace std {

[[noreturn]] void __glibcxx_assert_fail(const char* fajl, int sor, const char* fuggveny, const char* feltetel) noexcept
{
    std::array<char, uzenetmeret> uzenet{};
    const int n = std::snprintf(
        uzenet.data(), uzenet.size(), "%s:%d: %s: Assertion '%s' failed.\n", fajl, sor, fuggveny, feltetel);
    if (n > 0) {
        const auto hossza = std::min(static_cast<std::size_t>(n), uzenet.size() - 1);
        // Nothing is left to do if standard error cannot take it.
        [[maybe_unused]] const ssize_t irt = ::write(STDERR_FILENO, uzenet.data(), hossza);
    }
    std::abort();
}

}  // namespace std
// NOLINTEND(cert-dcl58-cpp,cert-dcl37-c,cert-dcl51-cpp,bugprone-reserved-identifier)

#endif
