// A log of the calls with which the console asks about its descriptors and waits on them:
// tcgetattr, poll, fstat, fstatfs and lseek, each as its name and descriptor on a line of its own,
// appended to the file HATPROG_CALL_LOG names. Preloaded into a program, it shows what a run
// costs beyond its reads and writes. As in give_back_faults.cpp, the prototypes are its own, and it
// takes no header that declares them.

#include <cstdio>
#include <cstdlib>

#include <dlfcn.h>

namespace {

// Appends "name fd" to the log.
void log(const char* name, int fd)
{
    const char* const path = std::getenv("HATPROG_CALL_LOG");
    if (path == nullptr) {
        return;
    }
    std::FILE* const out = std::fopen(path, "ae");
    if (out != nullptr) {
        std::fprintf(out, "%s %d\n", name, fd);
        std::fclose(out);
    }
}

// The C library's own function of that name.
template <typename F>
F next(const char* name)
{
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): how dlsym hands out a function
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

using ask = int (*)(int, void*);

}  // namespace

extern "C" {

int tcgetattr(int fd, void* settings)
{
    log("tcgetattr", fd);
    return next<ask>("tcgetattr")(fd, settings);
}

int poll(void* fds, unsigned long count, int timeout)
{
    log("poll", *static_cast<const int*>(fds));
    return next<int (*)(void*, unsigned long, int)>("poll")(fds, count, timeout);
}

int fstat(int fd, void* answer)
{
    log("fstat", fd);
    return next<ask>("fstat")(fd, answer);
}

int fstat64(int fd, void* answer)
{
    log("fstat", fd);
    return next<ask>("fstat64")(fd, answer);
}

int fstatfs(int fd, void* answer)
{
    log("fstatfs", fd);
    return next<ask>("fstatfs")(fd, answer);
}

int fstatfs64(int fd, void* answer)
{
    log("fstatfs", fd);
    return next<ask>("fstatfs64")(fd, answer);
}

long lseek(int fd, long offset, int whence)
{
    log("lseek", fd);
    return next<long (*)(int, long, int)>("lseek")(fd, offset, whence);
}

long long lseek64(int fd, long long offset, int whence)
{
    log("lseek", fd);
    return next<long long (*)(int, long long, int)>("lseek64")(fd, offset, whence);
}
}
