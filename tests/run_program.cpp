#include "run_program.h"

#include "built_programs.h"
#include "stream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int plain_timeout_ms = 10'000;
constexpr int valgrind_timeout_ms = 120'000;
constexpr int emulated_timeout_ms = 60'000;
// How long a child that is not to end by itself is watched for output it should not write.
constexpr auto settle_time = std::chrono::milliseconds(200);
// How an output that is full at times is read: a little at a time, with a pause after each.
constexpr std::size_t slow_read_size = 4096;
constexpr auto slow_read_pause = std::chrono::milliseconds(1);
// The pieces of a pipe fed in pieces: odd sizes, some across the program's block, in turn.
constexpr std::array<std::size_t, 8> piece_sizes = {1, 3, 2, 7, 4093, 5, 131075, 11};
constexpr int valgrind_error_status = 99;

// Fills the non-blocking pipe that fd writes to; the number of bytes it took.
std::size_t fill(int fd)
{
    const std::string filler(slow_read_size, 'f');
    std::size_t filled = 0;
    ssize_t n = 0;
    while ((n = ::write(fd, filler.data(), filler.size())) > 0) {
        filled += static_cast<std::size_t>(n);
    }
    return filled;
}

// A file descriptor reading the given bytes, placed after a hole of the given size, from start on.
int input_file(std::string_view input, off_t hole, off_t start)
{
    const int fd = ::memfd_create("stdin", MFD_CLOEXEC);
    EXPECT_GE(fd, 0);
    EXPECT_EQ(::lseek(fd, hole, SEEK_SET), hole) << "no hole of " << hole << " bytes";
    EXPECT_TRUE(write_all(fd, input)) << "write failed";
    ::lseek(fd, hole + start, SEEK_SET);
    return fd;
}

// In the child: set up the standard streams and start the program. Never returns.
[[noreturn]] void start_child(const std::vector<std::string>& argv, int in_fd, int out_fd, const run_options& options)
{
    if (options.output == output_kind::full) {
        out_fd = ::open("/dev/full", O_WRONLY);
    }
    if (options.output == output_kind::closed) {
        ::close(STDOUT_FILENO);
    } else {
        ::dup2(out_fd, STDOUT_FILENO);
    }
    if (options.input == input_kind::closed) {
        ::close(STDIN_FILENO);
    } else {
        ::dup2(in_fd, STDIN_FILENO);
    }
    for (const std::string& setting : options.environment) {
        const std::size_t equals = setting.find('=');
        ::setenv(setting.substr(0, equals).c_str(), setting.substr(equals + 1).c_str(), 1);
    }
    if (options.address_space != RLIM_INFINITY) {
        const rlimit limit{options.address_space, options.address_space};
        ::setrlimit(RLIMIT_AS, &limit);
    }
    if (options.stack != RLIM_INFINITY) {
        const rlimit limit{options.stack, options.stack};
        ::setrlimit(RLIMIT_STACK, &limit);
    }
    exec_command(argv);
}

// Feeds input into the pipe's writing end as the child takes it, then closes it, unless the pipe
// is to stay open until stop is set. In pieces, each piece waits until the pipe is empty, so that
// every read of the child gets exactly one. The writes do not block, so that a child that ends
// first, or stops reading, cannot hold the feeder up.
void feed(int in, int out, std::string_view input, input_kind kind, const std::atomic<bool>& stop)
{
    sigset_t pipe_signal{};
    sigemptyset(&pipe_signal);
    sigaddset(&pipe_signal, SIGPIPE);
    ::pthread_sigmask(SIG_BLOCK, &pipe_signal, nullptr);
    std::size_t piece = 0;
    while (!input.empty() && !stop) {
        const std::size_t size =
            kind == input_kind::pieces ? std::min(piece_sizes[piece % piece_sizes.size()], input.size()) : input.size();
        const ssize_t n = ::write(out, input.data(), size);
        if (n < 0 && errno == EAGAIN) {
            std::this_thread::sleep_for(std::chrono::microseconds(50));
            continue;
        }
        if (n <= 0) {
            break;
        }
        input.remove_prefix(static_cast<std::size_t>(n));
        ++piece;
        int unread = 1;
        while (kind == input_kind::pieces && !stop && ::ioctl(in, FIONREAD, &unread) == 0 && unread > 0) {
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
    }
    while (kind == input_kind::half_open && !stop) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ::close(out);
}

bool piped(input_kind kind)
{
    return kind == input_kind::pipe || kind == input_kind::pieces || kind == input_kind::half_open;
}

}  // namespace

int decoded_status(int wait_status)
{
    if (WIFEXITED(wait_status)) {
        return WEXITSTATUS(wait_status);
    }
    return 128 + WTERMSIG(wait_status);
}

std::vector<std::string> program_command(const std::string& path)
{
    if (!under_valgrind()) {
        std::vector<std::string> command(emulator_words.begin(), emulator_words.end());
        command.push_back(path);
        return command;
    }
    return {"valgrind",
            "--quiet",
            "--tool=memcheck",
            "--leak-check=full",
            "--show-leak-kinds=all",
            "--errors-for-leak-kinds=all",
            "--error-exitcode=" + std::to_string(valgrind_error_status),
            path};
}

bool memcheck_failed(int status)
{
    return under_valgrind() && status == valgrind_error_status;
}

void exec_command(const std::vector<std::string>& argv)
{
    std::vector<char*> args(argv.size() + 1, nullptr);
    std::transform(
        argv.begin(), argv.end(), args.begin(), [](const std::string& arg) { return const_cast<char*>(arg.c_str()); });
    ::execvp(args[0], args.data());
    ::_exit(127);
}

int ms_left(deadline until)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    return static_cast<int>(std::max<std::int64_t>(left.count(), 0));
}

std::optional<int> wait_until(pid_t pid, deadline until)
{
    int wait_status = 0;
    while (::waitpid(pid, &wait_status, WNOHANG) == 0) {
        if (ms_left(until) == 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return wait_status;
}

std::string program_path(std::string_view name)
{
    for (const auto& [program, path] : built_programs) {
        if (program == name) {
            return std::string(path);
        }
    }
    ADD_FAILURE() << "no program " << name << " was built";
    return {};
}

bool under_valgrind()
{
    return std::getenv("HATPROG_VALGRIND") != nullptr;
}

int program_timeout_ms()
{
    return under_valgrind() ? valgrind_timeout_ms : under_emulator() ? emulated_timeout_ms : plain_timeout_ms;
}

bool under_emulator()
{
    return !emulator_words.empty();
}

bool address_space_limit_holds()
{
    // Far too little for any program to start in.
    run_options tiny;
    tiny.address_space = rlim_t{64} * 1024;
    return run_program(program_path("halfsteps"), "", tiny).status != 0;
}

run_result run_program(const std::string& path, std::string_view input, const run_options& options)
{
    std::array<int, 2> in_pipe{-1, -1};
    if (piped(options.input)) {
        EXPECT_EQ(::pipe2(in_pipe.data(), O_CLOEXEC), 0);
        ::fcntl(in_pipe[1], F_SETFL, O_NONBLOCK);
    }
    const int in_fd = options.input == input_kind::directory ? ::open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC)
                      : options.input == input_kind::zero    ? ::open("/dev/zero", O_RDONLY | O_CLOEXEC)
                      : options.input == input_kind::proc    ? ::open("/proc/self/status", O_RDONLY | O_CLOEXEC)
                      : piped(options.input)                 ? in_pipe[0]
                                                             : input_file(input, options.hole, options.start);
    std::array<int, 2> out_pipe{};
    EXPECT_EQ(::pipe2(out_pipe.data(), O_CLOEXEC), 0);
    const bool slow = options.output == output_kind::full_at_times;
    std::size_t filler = 0;
    if (slow) {
        ::fcntl(out_pipe[1], F_SETFL, O_NONBLOCK);
        filler = fill(out_pipe[1]);
    }
    const std::vector<std::string> argv = program_command(path);

    const pid_t pid = ::fork();
    if (pid == 0) {
        start_child(argv, in_fd, out_pipe[1], options);
    }
    ::close(out_pipe[1]);
    // Only the feeder of pieces needs to see how much the child has left in the pipe.
    int kept_in_fd = in_fd;
    if (piped(options.input) && options.input != input_kind::pieces) {
        ::close(in_fd);
        kept_in_fd = -1;
    }
    std::atomic<bool> stop_feeding = false;
    std::thread feeder;
    if (piped(options.input)) {
        feeder = std::thread(feed, in_pipe[0], in_pipe[1], input, options.input, std::cref(stop_feeding));
    }

    run_result result{{}, -1};
    const int timeout_ms = options.timeout_ms != 0 ? options.timeout_ms : program_timeout_ms();
    deadline until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    std::array<char, 65536> chunk{};
    pollfd reader{out_pipe[0], POLLIN, 0};
    bool settling = false;
    for (int left = ms_left(until); left > 0 && ::poll(&reader, 1, left) > 0; left = ms_left(until)) {
        const ssize_t n = ::read(out_pipe[0], chunk.data(), slow ? slow_read_size : chunk.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        if (slow) {
            std::this_thread::sleep_for(slow_read_pause);
        }
        if (options.on_output) {
            options.on_output(std::string_view(chunk.data(), static_cast<std::size_t>(n)));
        } else {
            result.out.append(chunk.data(), static_cast<std::size_t>(n));
        }
        if (options.awaited != 0 && !settling && result.out.size() >= options.awaited) {
            settling = true;
            until = std::min(until, std::chrono::steady_clock::now() + settle_time);
        }
    }
    ::close(out_pipe[0]);
    if (slow) {
        EXPECT_EQ(result.out.substr(0, filler), std::string(filler, 'f')) << "the pipe's own bytes came back changed";
        result.out.erase(0, filler);
    }
    std::optional<int> wait_status;
    if (settling) {
        // It wrote all that was awaited: it must still be running, waiting for input.
        ::kill(pid, SIGKILL);
        int killed = 0;
        ::waitpid(pid, &killed, 0);
        if (!WIFSIGNALED(killed) || WTERMSIG(killed) != SIGKILL) {
            wait_status = killed;
        }
    } else {
        // The program may have closed its output and still not end: that wait is bounded too.
        wait_status = wait_until(pid, until);
        if (!wait_status) {
            ADD_FAILURE() << path << " did not end within " << timeout_ms << " ms; it wrote " << result.out.size()
                          << " bytes: " << excerpt(result.out, 0);
        }
    }
    result.status = wait_status ? decoded_status(*wait_status) : settling ? still_running : 128 + SIGKILL;
    stop_feeding = true;
    if (feeder.joinable()) {
        feeder.join();
    }
    // The child shared the file's offset with this descriptor.
    if (kept_in_fd >= 0) {
        result.consumed = ::lseek(kept_in_fd, 0, SEEK_CUR);
        ::close(kept_in_fd);
    }
    EXPECT_FALSE(memcheck_failed(result.status)) << "memcheck found errors in " << path;
    return result;
}

std::string excerpt(std::string_view bytes, std::size_t at)
{
    constexpr std::size_t around = 40;
    const std::size_t from = at > around ? at - around : 0;
    const std::size_t to = std::min(bytes.size(), at + around);
    return (from > 0 ? "..." : "") + escaped(bytes.substr(from, to - from)) + (to < bytes.size() ? "..." : "");
}

std::string difference(std::string_view expected, std::string_view actual)
{
    const auto first = std::mismatch(expected.begin(), expected.end(), actual.begin(), actual.end());
    const auto at = static_cast<std::size_t>(first.first - expected.begin());
    return "first difference at byte " + std::to_string(at) + "\n  expected (" + std::to_string(expected.size())
           + " bytes): " + excerpt(expected, at) + "\n  actual   (" + std::to_string(actual.size())
           + " bytes): " + excerpt(actual, at);
}

std::string escaped(std::string_view bytes)
{
    std::string text;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7f && byte != '\\') {
            text += c;
        } else {
            std::array<char, 8> code{};
            std::snprintf(code.data(), code.size(), "\\x%02x", byte);
            text += code.data();
        }
    }
    return text;
}
