// Faults in the calls that give back what a program read ahead of a file, preloaded into it and
// chosen by HATPROG_FAULT: "lseek", every seek fails with EIO; "fstat" or "fstatfs", the first
// such call is interrupted by a signal (EINTR), as a handler without SA_RESTART leaves it. Their
// prototypes are not taken from the C library's headers, which rename them for 64-bit offsets:
// each name, with and without 64, is its own function here.

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <dlfcn.h>

namespace {

using ask = int (*)(int, void*);

// Whether the fault named is the one chosen.
bool chosen(const char* fault)
{
    const char* const setting = std::getenv("HATPROG_FAULT");
    return setting != nullptr && std::strcmp(setting, fault) == 0;
}

// The C library's own function of that name.
template <typename F>
F next(const char* name)
{
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): how dlsym hands out a function
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

// The first call of a question about fd fails with EINTR when its fault is chosen; every call
// after it, and every other, is the C library's.
int asked(bool& interrupted, const char* fault, const char* name, int fd, void* answer)
{
    if (!interrupted && chosen(fault)) {
        interrupted = true;
        errno = EINTR;
        return -1;
    }
    return next<ask>(name)(fd, answer);
}

bool& fstat_interrupted()
{
    static bool interrupted = false;
    return interrupted;
}

bool& fstatfs_interrupted()
{
    static bool interrupted = false;
    return interrupted;
}

}  // namespace

extern "C" {

int fstat(int fd, void* answer)
{
    return asked(fstat_interrupted(), "fstat", "fstat", fd, answer);
}

int fstat64(int fd, void* answer)
{
    return asked(fstat_interrupted(), "fstat", "fstat64", fd, answer);
}

int fstatfs(int fd, void* answer)
{
    return asked(fstatfs_interrupted(), "fstatfs", "fstatfs", fd, answer);
}

int fstatfs64(int fd, void* answer)
{
    return asked(fstatfs_interrupted(), "fstatfs", "fstatfs64", fd, answer);
}

long lseek(int fd, long offset, int whence)
{
    if (chosen("lseek")) {
        errno = EIO;
        return -1;
    }
    return next<long (*)(int, long, int)>("lseek")(fd, offset, whence);
}

long long lseek64(int fd, long long offset, int whence)
{
    if (chosen("lseek")) {
        errno = EIO;
        return -1;
    }
    return next<long long (*)(int, long long, int)>("lseek64")(fd, offset, whence);
}
}
