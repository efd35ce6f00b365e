#include "bemenet.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Only a regular file can give back what was read ahead: a seek also succeeds on devices and on
// files under /proc, which do not keep what was read from them.
bool rendes_fajl(int fd)
{
    struct stat allapot {};
    return ::fstat(fd, &allapot) == 0 && S_ISREG(allapot.st_mode);
}

// Waits until a descriptor that does not block has something to read; false when that fails.
bool var(int fd)
{
    pollfd figyelt{fd, POLLIN, 0};
    int n = 0;
    while ((n = ::poll(&figyelt, 1, -1)) < 0 && errno == EINTR) {
    }
    return n > 0;
}

}  // namespace

void megnyit(bemenet& be, int fd)
{
    be.fd = fd;
    be.fajl = rendes_fajl(fd);
    be.kijelzo = ::isatty(STDOUT_FILENO) != 0;
    be.vege = false;
    be.eleje = 0;
    be.veg = 0;
}

bool tolt(bemenet& be)
{
    be.eleje = 0;
    be.veg = 0;
    if (be.vege) {
        return false;
    }
    if (be.kijelzo) {
        std::fflush(stdout);
    }
    for (;;) {
        const ssize_t n = ::read(be.fd, be.blokk.data(), be.blokk.size());
        if (n > 0) {
            be.veg = static_cast<std::size_t>(n);
            return true;
        }
        if (n < 0 && (errno == EINTR || ((errno == EAGAIN || errno == EWOULDBLOCK) && var(be.fd)))) {
            continue;
        }
        be.vege = true;
        return false;
    }
}

void visszaad(bemenet& be)
{
    if (be.fajl && be.eleje < be.veg) {
        ::lseek(be.fd, -static_cast<off_t>(be.veg - be.eleje), SEEK_CUR);
        be.eleje = be.veg;
    }
}

void sorvegig(bemenet& be)
{
    while (be.eleje < be.veg || tolt(be)) {
        const char* const eleje = be.blokk.data() + be.eleje;
        const void* const sorveg = std::memchr(eleje, '\n', be.veg - be.eleje);
        if (sorveg != nullptr) {
            be.eleje += static_cast<std::size_t>(static_cast<const char*>(sorveg) - eleje) + 1;
            break;
        }
        be.eleje = be.veg;
    }
    visszaad(be);
}
