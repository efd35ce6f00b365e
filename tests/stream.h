#pragma once

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <thread>

#include <fcntl.h>
#include <pthread.h>
#include <sys/mman.h>
#include <unistd.h>

// Whether a byte_stream is a regular file, or a pipe that is fed while it is read.
enum class seeking { file, pipe };

inline std::ostream& operator<<(std::ostream& os, seeking kind)
{
    return os << (kind == seeking::file ? "from a file" : "from a pipe");
}

// Writes all of bytes to fd, piece bytes at a time (all at once for 0); whether it could.
inline bool write_all(int fd, std::string_view bytes, std::size_t piece = 0)
{
    while (!bytes.empty()) {
        const std::size_t size = piece == 0 ? bytes.size() : std::min(piece, bytes.size());
        const ssize_t n = ::write(fd, bytes.data(), size);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// A descriptor that reads a copy of the given bytes, zero bytes and empty input included: a file
// in memory, or a pipe that a thread of its own feeds piece bytes at a time (all at once for 0).
class byte_stream {
public:
    explicit byte_stream(std::string_view bytes, seeking kind = seeking::file, std::size_t piece = 0) : bytes_(bytes)
    {
        if (kind == seeking::file) {
            fd_ = ::memfd_create("input", MFD_CLOEXEC);
            write_all(fd_, bytes_);
            ::lseek(fd_, 0, SEEK_SET);
            return;
        }
        int ends[2] = {-1, -1};
        if (::pipe2(ends, O_CLOEXEC) != 0) {
            return;
        }
        fd_ = ends[0];
        // What fits in the pipe goes in at once, without a thread: the fuzzers make many streams.
        if (piece == 0 && static_cast<long>(bytes_.size()) <= ::fcntl(ends[1], F_GETPIPE_SZ)) {
            write_all(ends[1], bytes_);
            ::close(ends[1]);
            return;
        }
        feeder_ = std::thread([this, out = ends[1], piece] {
            // A reader that stops early makes the write fail, not the process die.
            sigset_t pipe_signal{};
            sigemptyset(&pipe_signal);
            sigaddset(&pipe_signal, SIGPIPE);
            ::pthread_sigmask(SIG_BLOCK, &pipe_signal, nullptr);
            write_all(out, bytes_, piece);
            ::close(out);
        });
    }
    byte_stream(const byte_stream&) = delete;
    byte_stream& operator=(const byte_stream&) = delete;
    byte_stream(byte_stream&&) = delete;
    byte_stream& operator=(byte_stream&&) = delete;
    ~byte_stream()
    {
        ::close(fd_);
        if (feeder_.joinable()) {
            feeder_.join();
        }
    }

    int fd() const { return fd_; }
    // Everything the descriptor still gives.
    std::string rest() const
    {
        std::string left;
        char chunk[4096];
        ssize_t n = 0;
        while ((n = ::read(fd_, chunk, sizeof chunk)) > 0 || (n < 0 && errno == EINTR)) {
            left.append(chunk, static_cast<std::size_t>(std::max<ssize_t>(n, 0)));
        }
        return left;
    }
    // A file starts over from its first byte.
    void rewind() const { ::lseek(fd_, 0, SEEK_SET); }

private:
    std::string bytes_;
    int fd_ = -1;
    std::thread feeder_;
};
