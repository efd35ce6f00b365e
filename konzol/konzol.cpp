#include "konzol.h"

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include <poll.h>
#include <sys/stat.h>
#include <sys/vfs.h>

namespace {

// The file systems whose regular files are made as they are read, and do not keep what was read
// from them: a seek back succeeds there, but the next reader gets bytes made anew.
constexpr unsigned long procfs = 0x9fa0;
constexpr unsigned long sysfs = 0x62656572;

// Whether fd is a regular file that keeps its bytes, so that what was read ahead can go back.
bool megtartja(int fd)
{
    struct stat tulajdonsagok {};
    struct statfs rendszer {};
    if (::fstat(fd, &tulajdonsagok) != 0 || !S_ISREG(tulajdonsagok.st_mode) || ::fstatfs(fd, &rendszer) != 0) {
        return false;
    }
    const auto fajta = static_cast<unsigned long>(rendszer.f_type);
    return fajta != procfs && fajta != sysfs;
}

// Waits until fd, which does not block, is ready for events; false when that fails.
bool var(int fd, short events)
{
    pollfd figyelt{fd, events, 0};
    int n = 0;
    while ((n = ::poll(&figyelt, 1, -1)) < 0 && errno == EINTR) {
    }
    return n > 0;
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
    const char* honnan = k.ki.data();
    std::size_t marad = k.kitoltve;
    k.kitoltve = 0;
    while (marad > 0 && !k.kihiba) {
        const ssize_t n = ::write(k.kifd, honnan, marad);
        if (n > 0) {
            honnan += n;
            marad -= static_cast<std::size_t>(n);
        } else if (n == 0 || !ujra(k.kifd, POLLOUT)) {
            k.kihiba = true;
        }
    }
}

// Reads and throws away the input through the next line end.
void sorvegig(konzol& k)
{
    while (k.eleje < k.veg || tolt(k)) {
        const char* const honnan = k.be.data() + k.eleje;
        const void* const sorveg = std::memchr(honnan, '\n', k.veg - k.eleje);
        if (sorveg != nullptr) {
            k.eleje += static_cast<std::size_t>(static_cast<const char*>(sorveg) - honnan) + 1;
            return;
        }
        k.eleje = k.veg;
    }
}

}  // namespace

void megnyit(konzol& k, int befd, int kifd)
{
    k.befd = befd;
    k.kifd = kifd;
    k.allapot = bemenetallapot::olvashato;
    k.sorkozben = false;
    k.kijelzo = ::isatty(kifd) != 0;
    k.kihiba = false;
    k.eleje = 0;
    k.veg = 0;
    k.kitoltve = 0;
}

bool tolt(konzol& k)
{
    k.eleje = 0;
    k.veg = 0;
    if (k.allapot == bemenetallapot::lezart) {
        return false;
    }
    if (k.kijelzo) {
        kiurit(k);
    }
    for (;;) {
        const ssize_t n = ::read(k.befd, k.be.data(), k.be.size());
        if (n > 0) {
            k.veg = static_cast<std::size_t>(n);
            return true;
        }
        if (n == 0 || !ujra(k.befd, POLLIN)) {
            k.allapot = bemenetallapot::lezart;
            k.sorkozben = false;
            return false;
        }
    }
}

int karakter(konzol& k)
{
    kiurit(k);
    if (k.eleje == k.veg && !tolt(k)) {
        return -1;
    }
    const auto c = static_cast<unsigned char>(k.be[k.eleje++]);
    k.sorkozben = c != '\n';
    return c;
}

void kiir(konzol& k, std::string_view bytes)
{
    while (!bytes.empty()) {
        const std::size_t n = std::min(bytes.size(), k.ki.size() - k.kitoltve);
        std::memcpy(k.ki.data() + k.kitoltve, bytes.data(), n);
        k.kitoltve += n;
        bytes.remove_prefix(n);
        if (k.kitoltve == k.ki.size()) {
            kiurit(k);
        }
    }
}

void kiirbajt(konzol& k, char c)
{
    k.ki[k.kitoltve++] = c;
    if (k.kitoltve == k.ki.size()) {
        kiurit(k);
    }
}

// NOLINTNEXTLINE(cert-dcl50-cpp): printf's own interface, whose calls the format attribute checks
void kiirf(konzol& k, const char* format, ...)
{
    // Formatted straight into the output when it fits there, else into a block of its own and
    // written from that: no line of these programs comes near its size.
    constexpr std::size_t sormeret = 256;
    std::va_list ertekek;
    va_start(ertekek, format);
    std::va_list masolat;
    va_copy(masolat, ertekek);
    const std::size_t hely = k.ki.size() - k.kitoltve;
    const int n = std::vsnprintf(k.ki.data() + k.kitoltve, hely, format, ertekek);
    if (n >= 0 && static_cast<std::size_t>(n) < hely) {
        k.kitoltve += static_cast<std::size_t>(n);
    } else if (n >= 0) {
        std::array<char, sormeret> sor{};
        const int m = std::vsnprintf(sor.data(), sor.size(), format, masolat);
        kiir(k, std::string_view(sor.data(), std::min(static_cast<std::size_t>(m), sor.size() - 1)));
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
    if (k.eleje < k.veg && megtartja(k.befd)) {
        ::lseek(k.befd, -static_cast<off_t>(k.veg - k.eleje), SEEK_CUR);
        k.eleje = k.veg;
    }
    return k.kihiba ? EXIT_FAILURE : status;
}
