#pragma once

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <pthread.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

// What a program's standard input is: a file holding the input bytes; a pipe they are written
// into while it runs, all at once, in odd-sized pieces that each wait until the one before has
// been read, or all at once with the pipe then kept open until the stream goes; a pipe whose
// parts another process writes, each after a pause; a socket of messages, one read each; a closed
// descriptor, a directory, /dev/zero, or a file that the test names, such as one of /proc. A
// byte_stream makes the first six; run_program the others.
enum class input_kind { bytes, pipe, pieces, half_open, late, messages, closed, directory, zero, named };

inline std::ostream& operator<<(std::ostream& os, input_kind kind)
{
    constexpr const char* names[] = {"from a file",
                                     "from a pipe",
                                     "from a pipe in pieces",
                                     "from a pipe left open",
                                     "from a pipe written late",
                                     "from a socket of messages",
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

// When a wait gives up.
using deadline = std::chrono::steady_clock::time_point;

// Milliseconds left until the deadline, for poll; 0 once it has passed, which must end the wait.
inline int ms_left(deadline until)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    return static_cast<int>(std::max<std::int64_t>(left.count(), 0));
}

// Waits for the process pid to end, but not past the deadline: then it is killed. Meanwhile
// meanwhile, when given, does what must go on while it runs, such as reading its output, and says
// whether it did anything; when it did not, the wait sleeps a moment. The wait status, or nothing
// when the process did not end in time. The one wait for a process of the tests.
inline std::optional<int> wait_until(pid_t pid, deadline until, const std::function<bool(deadline)>& meanwhile = {})
{
    int wait_status = 0;
    pid_t ended = 0;
    while ((ended = ::waitpid(pid, &wait_status, WNOHANG)) == 0 || (ended < 0 && errno == EINTR)) {
        if (ms_left(until) == 0) {
            ::kill(pid, SIGKILL);
            while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
            }
            return std::nullopt;
        }
        if (!meanwhile || !meanwhile(until)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    if (ended < 0) {
        return std::nullopt;
    }
    return wait_status;
}

// The pause before each part of a pipe written late: many of a test's alarms long.
inline constexpr auto late_pause = std::chrono::milliseconds(50);
// How long the writer of a pipe written late may take to end, on a slow or emulated machine.
inline constexpr auto late_timeout = std::chrono::seconds(60);

// The pieces of a pipe fed in pieces: odd sizes, some across a reader's block, in turn.
inline constexpr std::array<std::size_t, 8> piece_sizes = {1, 3, 2, 7, 4093, 5, 131075, 11};

// A descriptor that reads a copy of the given bytes, zero bytes and empty input included: a file
// in memory, the bytes after a hole of the given size and read from start on; or a pipe that a
// thread of its own feeds as the reader takes them. The feeder's writes do not block, so that a
// reader that stops reading, or ends first, cannot hold it up: it stops when the stream goes.
// Given in parts, the bytes come each part after a pause, written by a process of its own (late),
// as one message each on a socket that ends after them (messages), or one read each from a pipe
// whose feeder waits until the reader has taken the part before (pieces).
class byte_stream {
public:
    byte_stream(input_kind kind, const std::vector<std::string>& parts) : kind_(kind)
    {
        for (const std::string& part : parts) {
            bytes_ += part;
        }
        if (kind == input_kind::messages) {
            placed_ = ::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends_.data()) == 0;
            for (const std::string& part : parts) {
                placed_ = placed_ && ::send(ends_[1], part.data(), part.size(), 0) == static_cast<ssize_t>(part.size());
            }
            ::shutdown(ends_[1], SHUT_WR);
            fd_ = ends_[0];
            return;
        }
        if (kind == input_kind::pieces) {
            for (const std::string& part : parts) {
                if (!part.empty()) {
                    sizes_.push_back(part.size());
                }
            }
            open_pipe(kind);
            return;
        }
        placed_ = kind == input_kind::late && ::pipe2(ends_.data(), O_CLOEXEC) == 0;
        if (!placed_) {
            return;
        }
        // A process rather than a thread: it does not inherit a test's interval timer, so that
        // every alarm lands on the reader; and under qemu-i386 joining a thread while alarms
        // arrive fails with EDEADLK.
        writer_ = ::fork();
        if (writer_ == 0) {
            for (const std::string& part : parts) {
                std::this_thread::sleep_for(late_pause);
                if (!write_all(ends_[1], part)) {
                    ::_exit(1);
                }
            }
            ::_exit(0);
        }
        ::close(ends_[1]);
        ends_[1] = -1;
        fd_ = ends_[0];
    }
    explicit byte_stream(std::string_view bytes, input_kind kind = input_kind::bytes, off_t hole = 0, off_t start = 0)
        : bytes_(bytes), kind_(kind)
    {
        if (kind == input_kind::bytes) {
            fd_ = ::memfd_create("input", MFD_CLOEXEC);
            placed_ = ::lseek(fd_, hole, SEEK_SET) == hole && write_all(fd_, bytes_);
            ::lseek(fd_, hole + start, SEEK_SET);
            return;
        }
        open_pipe(kind);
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
        if (ends_[1] >= 0) {
            ::close(ends_[1]);
        }
        fed();
    }

    int fd() const { return fd_; }
    // Whether the bytes are all in place to be read (or, from a pipe, the pipe was made).
    bool placed() const { return placed_; }
    // Whether the writer of a pipe written late wrote every part and ended, waited for within
    // late_timeout; for the other kinds, placed().
    bool fed()
    {
        if (writer_ > 0) {
            const std::optional<int> status = wait_until(writer_, std::chrono::steady_clock::now() + late_timeout);
            writer_ = -1;
            written_ = status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0;
            return written_;
        }
        return kind_ == input_kind::late ? written_ : placed_;
    }
    // Everything the descriptor still gives. A socket's messages are taken with recv, which a
    // test's own read, wrapped to make some reads fail, does not see.
    std::string rest() const
    {
        std::string left;
        char chunk[4096];
        ssize_t n = 0;
        const auto take = [this, &chunk] {
            return kind_ == input_kind::messages ? ::recv(fd_, chunk, sizeof chunk, MSG_DONTWAIT)
                                                 : ::read(fd_, chunk, sizeof chunk);
        };
        while ((n = take()) > 0 || (n < 0 && errno == EINTR)) {
            left.append(chunk, static_cast<std::size_t>(std::max<ssize_t>(n, 0)));
        }
        return left;
    }
    // A file starts over from its first byte.
    void rewind() const { ::lseek(fd_, 0, SEEK_SET); }

private:
    // The pipe of the bytes, and its feeder where they do not go in at once.
    void open_pipe(input_kind kind)
    {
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

    // The size of the piece'th piece: of the parts given, else of piece_sizes.
    std::size_t piece_size(std::size_t piece) const
    {
        return sizes_.empty() ? piece_sizes[piece % piece_sizes.size()] : sizes_[piece % sizes_.size()];
    }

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
                                         ? std::min(piece_size(piece), input.size())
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
    std::vector<std::size_t> sizes_;  // of the pieces of a pipe given in parts
    input_kind kind_ = input_kind::bytes;
    int fd_ = -1;
    std::array<int, 2> ends_{-1, -1};  // of a pipe written late or a socket: the writer's is [1]
    pid_t writer_ = -1;                 // the process that writes a pipe late
    bool written_ = false;              // it wrote every part and ended
    bool placed_ = false;
    std::atomic<bool> stop_ = false;
    std::thread feeder_;
};
