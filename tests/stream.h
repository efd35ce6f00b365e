#pragma once

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <thread>

#include <fcntl.h>
#include <pthread.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <unistd.h>

// What a program's standard input is: a file holding the input bytes; a pipe they are written
// into while it runs, all at once, in odd-sized pieces that each wait until the one before has
// been read, or all at once with the pipe then kept open until the stream goes; a closed
// descriptor, a directory, /dev/zero, or a file that the test names, such as one of /proc. A
// byte_stream makes the first four; run_program the others.
enum class input_kind { bytes, pipe, pieces, half_open, closed, directory, zero, named };

inline std::ostream& operator<<(std::ostream& os, input_kind kind)
{
    constexpr const char* names[] = {"from a file",
                                     "from a pipe",
                                     "from a pipe in pieces",
                                     "from a pipe left open",
                                     "closed",
                                     "a directory",
                                     "/dev/zero",
                                     "a named file"};
    return os << names[static_cast<int>(kind)];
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

// The pieces of a pipe fed in pieces: odd sizes, some across a reader's block, in turn.
inline constexpr std::array<std::size_t, 8> piece_sizes = {1, 3, 2, 7, 4093, 5, 131075, 11};

// A descriptor that reads a copy of the given bytes, zero bytes and empty input included: a file
// in memory, the bytes after a hole of the given size and read from start on; or a pipe that a
// thread of its own feeds as the reader takes them. The feeder's writes do not block, so that a
// reader that stops reading, or ends first, cannot hold it up: it stops when the stream goes.
class byte_stream {
public:
    explicit byte_stream(std::string_view bytes, input_kind kind = input_kind::bytes, off_t hole = 0, off_t start = 0)
        : bytes_(bytes)
    {
        if (kind == input_kind::bytes) {
            fd_ = ::memfd_create("input", MFD_CLOEXEC);
            placed_ = ::lseek(fd_, hole, SEEK_SET) == hole && write_all(fd_, bytes_);
            ::lseek(fd_, hole + start, SEEK_SET);
            return;
        }
        int ends[2] = {-1, -1};
        placed_ = ::pipe2(ends, O_CLOEXEC) == 0;
        if (!placed_) {
            return;
        }
        fd_ = ends[0];
        // What fits in the pipe goes in at once, without a thread: the fuzzers make many streams.
        if (kind == input_kind::pipe && static_cast<long>(bytes_.size()) <= ::fcntl(ends[1], F_GETPIPE_SZ)) {
            write_all(ends[1], bytes_);
            ::close(ends[1]);
            return;
        }
        ::fcntl(ends[1], F_SETFL, O_NONBLOCK);
        feeder_ = std::thread([this, out = ends[1], kind] { feed(out, kind); });
    }
    byte_stream(const byte_stream&) = delete;
    byte_stream& operator=(const byte_stream&) = delete;
    byte_stream(byte_stream&&) = delete;
    byte_stream& operator=(byte_stream&&) = delete;
    ~byte_stream()
    {
        stop_ = true;
        if (feeder_.joinable()) {
            feeder_.join();
        }
        ::close(fd_);
    }

    int fd() const { return fd_; }
    // Whether the bytes are all in place to be read (or, from a pipe, the pipe was made).
    bool placed() const { return placed_; }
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
    // Writes the bytes into the pipe as the reader takes them, then closes it, unless it is to
    // stay open until the stream goes. In pieces, each piece waits until the pipe is empty, so
    // that every read gets exactly one.
    void feed(int out, input_kind kind)
    {
        // A reader that stops early makes a write fail, not the process die.
        sigset_t pipe_signal{};
        sigemptyset(&pipe_signal);
        sigaddset(&pipe_signal, SIGPIPE);
        ::pthread_sigmask(SIG_BLOCK, &pipe_signal, nullptr);
        std::string_view input = bytes_;
        std::size_t piece = 0;
        while (!input.empty() && !stop_) {
            const std::size_t size = kind == input_kind::pieces
                                         ? std::min(piece_sizes[piece % piece_sizes.size()], input.size())
                                         : input.size();
            const ssize_t n = ::write(out, input.data(), size);
            if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
                std::this_thread::sleep_for(std::chrono::microseconds(50));
                continue;
            }
            if (n <= 0) {
                break;
            }
            input.remove_prefix(static_cast<std::size_t>(n));
            ++piece;
            int in_pipe = 1;
            while (kind == input_kind::pieces && !stop_ && ::ioctl(fd_, FIONREAD, &in_pipe) == 0 && in_pipe > 0) {
                std::this_thread::sleep_for(std::chrono::microseconds(50));
            }
        }
        while (kind == input_kind::half_open && !stop_) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ::close(out);
    }

    std::string bytes_;
    int fd_ = -1;
    bool placed_ = false;
    std::atomic<bool> stop_ = false;
    std::thread feeder_;
};
