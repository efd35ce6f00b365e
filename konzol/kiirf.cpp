#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "konzol.h"

namespace {

// Writes the line of format and ertekek, n bytes long, where the room does not hold it: formatted
// whole into a block of the heap's as long as the line, then written through the output in pieces,
// the blocks leaving as they fill. Where the heap has no such block the line cannot be written,
// which ends the output as a failed write does. A stream of the C library's would format it in
// pieces, but each function it takes costs every run its binding at the start.
[[gnu::format(printf, 3, 0)]] void kiirhosszu(konzol& k, std::size_t n, const char* format, std::va_list ertekek)
{
    auto* const sor = static_cast<char*>(std::calloc(n + 1, 1));
    if (sor == nullptr) {
        k.kihiba = true;
        return;
    }
    std::vsnprintf(sor, n + 1, format, ertekek);
    kiir(k, std::string_view(sor, n));
    std::free(sor);
}

}  // namespace

// NOLINTNEXTLINE(cert-dcl50-cpp): printf's own interface, whose calls the format attribute checks
void kiirf(konzol& k, const char* format, ...)
{
    // Formatted straight into the output where it fits there with its terminating zero, as every
    // line of these programs does; else formatted again, whole, and written in pieces. A format
    // that cannot be formatted writes nothing.
    std::va_list ertekek;
    va_start(ertekek, format);
    std::va_list masolat;
    va_copy(masolat, ertekek);
    const std::size_t hely = kimenetmeret - k.kitoltve;
    const int n = std::vsnprintf(k.kiblokk + k.kitoltve, hely, format, ertekek);
    if (n >= 0 && static_cast<std::size_t>(n) < hely) {
        k.kitoltve += static_cast<std::size_t>(n);
    } else if (n >= 0) {
        kiirhosszu(k, static_cast<std::size_t>(n), format, masolat);
    }
    va_end(masolat);
    va_end(ertekek);
}
