#include "konzol.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <poll.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/vfs.h>

namespace {

// The Linux file systems whose regular files are made anew at each read, from the kernel's
// state, and keep nothing that was read from them: a seek back succeeds there, but the next
// reader gets bytes made anew, so what was read ahead is dropped as from a pipe. Their f_type
// values from <linux/magic.h> and the kernel's sources, written out here: the header is not on
// every system that builds these programs.
constexpr std::array<std::uint32_t, 18> mindigujak = {
    0x9fa0,      // procfs
    0x62656572,  // sysfs
    0x27e0eb,    // cgroup v1
    0x63677270,  // cgroup v2
    0x74726163,  // tracefs
    0x64626720,  // debugfs
    0x73636673,  // securityfs
    0x62656570,  // configfs
    0xf97cff8c,  // selinuxfs
    0x43415d53,  // smackfs
    0x5a3c69f0,  // apparmorfs
    0x7655821,   // resctrl
    0xcafe4a11,  // bpf, whose pinned iterators are read like /proc
    0xde5e81e4,  // efivarfs
    0x42494e4d,  // binfmt_misc
    0x9fa1,      // openpromfs
    0x9fa2,      // usbdevfs
    0xabba1974,  // xenfs
};

// Whether fd is a regular file that keeps its bytes, so that what was read ahead can go back. A
// question that a signal interrupts is asked again.
bool megtartja(int fd)
{
    struct stat tulajdonsagok {};
    struct statfs rendszer {};
    int n = 0;
    while ((n = ::fstat(fd, &tulajdonsagok)) != 0 && errno == EINTR) {
    }
    if (n != 0 || !S_ISREG(tulajdonsagok.st_mode)) {
        return false;
    }
    while ((n = ::fstatfs(fd, &rendszer)) != 0 && errno == EINTR) {
    }
    if (n != 0) {
        return false;
    }
    // 32 bits, whatever f_type's own width and sign on the target.
    const auto fajta = static_cast<std::uint32_t>(rendszer.f_type);
    return std::find(mindigujak.begin(), mindigujak.end(), fajta) == mindigujak.end();
}

// Waits until fd is ready for events, for ido milliseconds at most (-1: however long it takes);
// false when it is not ready by then or the wait fails.
bool var(int fd, short events, int ido = -1)
{
    pollfd figyelt{fd, events, 0};
    int n = 0;
    while ((n = ::poll(&figyelt, 1, ido)) < 0 && errno == EINTR) {
    }
    return n > 0;
}

// Whether standard input is a terminal, asked the first time only.
bool billentyus(konzol& k)
{
    if (k.fajta == bemenetfajta::ismeretlen) {
        k.fajta = ::isatty(k.bemenet) != 0 ? bemenetfajta::billentyuzet : bemenetfajta::mas;
    }
    return k.fajta == bemenetfajta::billentyuzet;
}

// Whether a read or write that failed with errno is to be made again: it was interrupted, or
// fd does not block and has become ready.
bool ujra(int fd, short events)
{
    return errno == EINTR || ((errno == EAGAIN || errno == EWOULDBLOCK) && var(fd, events));
}

// Writes out what the output holds. A write that fails ends the output: what it held is dropped,
// and so is everything after it.
void kiurit(konzol& k)
{
    const char* honnan = k.kiblokk.data();
    std::size_t marad = k.kitoltve;
    k.kitoltve = 0;
    while (marad > 0 && !k.kihiba) {
        const ssize_t n = ::write(k.kimenet, honnan, marad);
        if (n > 0) {
            honnan += n;
            marad -= static_cast<std::size_t>(n);
        } else if (n == 0 || !ujra(k.kimenet, POLLOUT)) {
            k.kihiba = true;
        }
    }
}

// Throws away the input through the next line end, as far as it is there without a wait: a
// terminal is not read again, for its last read ended the line; anything else is read on while
// it is ready, which a file always is.
void sorvegig(konzol& k)
{
    for (;;) {
        const char* const honnan = k.beblokk.data() + k.eleje;
        const void* const sorveg = std::memchr(honnan, '\n', k.vege - k.eleje);
        if (sorveg != nullptr) {
            k.eleje += static_cast<std::size_t>(static_cast<const char*>(sorveg) - honnan) + 1;
            return;
        }
        k.eleje = k.vege;
        if (billentyus(k) || !var(k.bemenet, POLLIN, 0) || !tolt(k)) {
            return;
        }
    }
}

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

void megnyit(konzol& k, int bemenet, int kimenet)
{
    k.bemenet = bemenet;
    k.kimenet = kimenet;
    k.allapot = bemenetallapot::olvashato;
    k.fajta = bemenetfajta::ismeretlen;
    k.sorkozben = false;
    k.kijelzo = ::isatty(kimenet) != 0;
    k.kihiba = false;
    k.eleje = 0;
    k.vege = 0;
    k.kitoltve = 0;
}

bool tolt(konzol& k)
{
    k.eleje = 0;
    k.vege = 0;
    if (k.allapot == bemenetallapot::lezart) {
        return false;
    }
    // Asked only when something waits to leave: a read of the rest of a line at the end does not.
    if (k.kitoltve > 0 && (k.kijelzo || billentyus(k))) {
        kiurit(k);
    }
    for (;;) {
        const ssize_t n = ::read(k.bemenet, k.beblokk.data(), k.beblokk.size());
        if (n > 0) {
            k.vege = static_cast<std::size_t>(n);
            return true;
        }
        if (n == 0 || !ujra(k.bemenet, POLLIN)) {
            k.allapot = bemenetallapot::lezart;
            k.sorkozben = false;
            return false;
        }
    }
}

void elakad(konzol& k)
{
    if (k.allapot == bemenetallapot::olvashato) {
        k.allapot = bemenetallapot::elakadt;
    }
}

int karakter(konzol& k)
{
    kiurit(k);
    if (k.eleje == k.vege && !tolt(k)) {
        return -1;
    }
    const auto c = static_cast<unsigned char>(k.beblokk[k.eleje++]);
    k.sorkozben = c != '\n';
    return c;
}

void kiir(konzol& k, std::string_view bajtok)
{
    while (!bajtok.empty()) {
        const std::size_t n = std::min(bajtok.size(), k.kiblokk.size() - k.kitoltve);
        std::memcpy(k.kiblokk.data() + k.kitoltve, bajtok.data(), n);
        k.kitoltve += n;
        bajtok.remove_prefix(n);
        if (k.kitoltve == k.kiblokk.size()) {
            kiurit(k);
        }
    }
}

void kiirbajt(konzol& k, char c)
{
    // The block is never left full: a write that fills it sends it out.
    k.kiblokk[k.kitoltve++] = c;
    if (k.kitoltve == k.kiblokk.size()) {
        kiurit(k);
    }
}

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
    const std::size_t hely = k.kiblokk.size() - k.kitoltve;
    const int n = std::vsnprintf(k.kiblokk.data() + k.kitoltve, hely, format, ertekek);
    if (n >= 0 && static_cast<std::size_t>(n) < hely) {
        k.kitoltve += static_cast<std::size_t>(n);
    } else if (n >= 0) {
        kiirhosszu(k, static_cast<std::size_t>(n), format, masolat);
    }
    va_end(masolat);
    va_end(ertekek);
}

int befejez(konzol& k, int status)
{
    kiurit(k);
    if (k.sorkozben && k.allapot != bemenetallapot::lezart) {
        sorvegig(k);
    }
    // Asked only now, and only when something was read ahead: a typical run reads no further than
    // its line, and saves the two calls.
    bool visszaadva = true;
    if (k.eleje < k.vege && megtartja(k.bemenet)) {
        visszaadva = ::lseek(k.bemenet, -static_cast<off_t>(k.vege - k.eleje), SEEK_CUR) >= 0;
        k.eleje = k.vege;
    }
    return k.kihiba || !visszaadva ? EXIT_FAILURE : status;
}
