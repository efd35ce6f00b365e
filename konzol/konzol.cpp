#include "konzol.h"
#include "konzol_belso.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <poll.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/vfs.h>
#include <termios.h>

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

// What standard input is, asked the first time only, with the one question that tells both
// whether it is a terminal and whether that gives a line a read.
bemenetfajta fajtaja(konzol& k)
{
    if (k.fajta == bemenetfajta::ismeretlen) {
        termios beallitas{};
        if (::tcgetattr(k.bemenet, &beallitas) != 0) {
            k.fajta = bemenetfajta::mas;
        } else {
            k.fajta = (beallitas.c_lflag & ICANON) != 0 ? bemenetfajta::soronkent : bemenetfajta::billentyuzet;
        }
    }
    return k.fajta;
}

// Whether standard input is a terminal.
bool billentyus(konzol& k)
{
    return fajtaja(k) != bemenetfajta::mas;
}

// Whether a read or write that failed with errno is to be made again: it was interrupted, or
// fd does not block and has become ready.
bool ujra(int fd, short events)
{
    return errno == EINTR || ((errno == EAGAIN || errno == EWOULDBLOCK) && var(fd, events));
}

// Throws away the input through the next line end, as far as it is there without a wait: a
// terminal is not read again, for its last read ended the line; anything else is read on while
// it is ready, which a file always is.
void sorvegig(konzol& k)
{
    for (;;) {
        const char* const honnan = k.beblokk + k.bevett;
        const void* const sorveg = std::memchr(honnan, '\n', k.betoltve - k.bevett);
        if (sorveg != nullptr) {
            k.bevett += static_cast<std::size_t>(static_cast<const char*>(sorveg) - honnan) + 1;
            return;
        }
        k.bevett = k.betoltve;
        if (billentyus(k) || !var(k.bemenet, POLLIN, 0) || !betolt(k)) {
            return;
        }
    }
}

}  // namespace

// Writes out what the output holds. A write that fails ends the output: what it held is dropped,
// and so is everything after it.
void kiurit(konzol& k)
{
    const char* honnan = k.kiblokk;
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

void megnyit(konzol& k, int bemenet, int kimenet)
{
    k.bemenet = bemenet;
    k.kimenet = kimenet;
    k.allapot = bemenetallapot::nyitott;
    k.fajta = bemenetfajta::ismeretlen;
    k.sorkozben = false;
    k.sorvegnelkul = false;
    termios beallitas{};
    k.kijelzo = ::tcgetattr(kimenet, &beallitas) == 0;
    k.kihiba = false;
    k.bevett = 0;
    k.betoltve = 0;
    k.kitoltve = 0;
}

bool betolt(konzol& k)
{
    k.bevett = 0;
    k.betoltve = 0;
    if (k.allapot == bemenetallapot::lezart) {
        return false;
    }
    // The line that Ctrl-D ended is over: its line end comes in place of a read, which would wait
    // for the next line.
    if (k.sorvegnelkul) {
        k.sorvegnelkul = false;
        k.beblokk[0] = '\n';
        k.betoltve = 1;
        return true;
    }
    // Asked only when something waits to leave: a read of the rest of a line at the end does not.
    if (k.kitoltve > 0 && (k.kijelzo || billentyus(k))) {
        kiurit(k);
    }
    for (;;) {
        const ssize_t n = ::read(k.bemenet, k.beblokk, bemenetmeret);
        if (n > 0) {
            k.betoltve = static_cast<std::size_t>(n);
            k.sorvegnelkul = k.beblokk[n - 1] != '\n' && fajtaja(k) == bemenetfajta::soronkent;
            return true;
        }
        if (n == 0 || !ujra(k.bemenet, POLLIN)) {
            k.allapot = bemenetallapot::lezart;
            return false;
        }
    }
}

void kiir(konzol& k, std::string_view bajtok)
{
    const char* honnan = bajtok.data();
    std::size_t marad = bajtok.size();
    while (marad > 0) {
        const std::size_t n = std::min(marad, kimenetmeret - k.kitoltve);
        std::memcpy(k.kiblokk + k.kitoltve, honnan, n);
        k.kitoltve += n;
        honnan += n;
        marad -= n;
        if (k.kitoltve == kimenetmeret) {
            kiurit(k);
        }
    }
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
    if (k.bevett < k.betoltve && megtartja(k.bemenet)) {
        visszaadva = ::lseek(k.bemenet, -static_cast<off_t>(k.betoltve - k.bevett), SEEK_CUR) >= 0;
        k.bevett = k.betoltve;
    }
    return k.kihiba || !visszaadva ? EXIT_FAILURE : status;
}
