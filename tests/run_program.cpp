#include "run_program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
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
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int plain_timeout_ms = 20'000;
constexpr int valgrind_timeout_ms = 120'000;
constexpr int valgrind_error_status = 99;

void write_all(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        ASSERT_GT(n, 0) << "write failed";
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

// A file descriptor reading the given bytes from their start.
int input_file(std::string_view input)
{
    const int fd = ::memfd_create("stdin", MFD_CLOEXEC);
    EXPECT_GE(fd, 0);
    write_all(fd, input);
    ::lseek(fd, 0, SEEK_SET);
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
    if (options.address_space != RLIM_INFINITY) {
        const rlimit limit{options.address_space, options.address_space};
        ::setrlimit(RLIMIT_AS, &limit);
    }
    exec_command(argv);
}

int decoded_status(int wait_status)
{
    if (WIFEXITED(wait_status)) {
        return WEXITSTATUS(wait_status);
    }
    return 128 + WTERMSIG(wait_status);
}

}  // namespace

std::vector<std::string> program_command(const std::string& path)
{
    if (!under_valgrind()) {
        return {path};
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
    return std::string(HATPROG_BUILD_DIR) + "/" + std::string(name) + "/" + std::string(name);
}

bool under_valgrind()
{
    return std::getenv("HATPROG_VALGRIND") != nullptr;
}

run_result run_program(const std::string& path, std::string_view input, const run_options& options)
{
    std::array<int, 2> in_pipe{-1, -1};
    if (options.input == input_kind::pipe) {
        EXPECT_EQ(::pipe2(in_pipe.data(), O_CLOEXEC), 0);
    }
    const int in_fd = options.input == input_kind::directory ? ::open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC)
                      : options.input == input_kind::pipe    ? in_pipe[0]
                                                             : input_file(input);
    std::array<int, 2> out_pipe{};
    EXPECT_EQ(::pipe2(out_pipe.data(), O_CLOEXEC), 0);
    const std::vector<std::string> argv = program_command(path);

    const pid_t pid = ::fork();
    if (pid == 0) {
        start_child(argv, in_fd, out_pipe[1], options);
    }
    ::close(out_pipe[1]);
    // The input goes into the pipe as the child takes it; it may take less and end first.
    std::thread feeder;
    if (options.input == input_kind::pipe) {
        feeder = std::thread([fd = in_pipe[1], input] {
            // A child that ends before taking all of it makes the write fail, not the test die.
            sigset_t pipe_signal{};
            sigemptyset(&pipe_signal);
            sigaddset(&pipe_signal, SIGPIPE);
            ::pthread_sigmask(SIG_BLOCK, &pipe_signal, nullptr);
            std::string_view left = input;
            ssize_t n = 0;
            while (!left.empty() && (n = ::write(fd, left.data(), left.size())) > 0) {
                left.remove_prefix(static_cast<std::size_t>(n));
            }
            ::close(fd);
        });
    }

    run_result result{{}, -1};
    const int timeout_ms = under_valgrind() ? valgrind_timeout_ms : plain_timeout_ms;
    const deadline until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    std::array<char, 65536> chunk{};
    pollfd reader{out_pipe[0], POLLIN, 0};
    while (::poll(&reader, 1, ms_left(until)) > 0) {
        const ssize_t n = ::read(out_pipe[0], chunk.data(), chunk.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        result.out.append(chunk.data(), static_cast<std::size_t>(n));
    }
    ::close(out_pipe[0]);
    // The program may have closed its output and still not end: that wait is bounded too.
    const std::optional<int> wait_status = wait_until(pid, until);
    if (!wait_status) {
        ADD_FAILURE() << path << " did not end within " << timeout_ms << " ms; it wrote: " << escaped(result.out);
    }
    result.status = wait_status ? decoded_status(*wait_status) : 128 + SIGKILL;
    if (feeder.joinable()) {
        feeder.join();
    }
    // The child shared the file's offset with this descriptor.
    result.consumed = ::lseek(in_fd, 0, SEEK_CUR);
    ::close(in_fd);
    EXPECT_FALSE(memcheck_failed(result.status)) << "memcheck found errors in " << path;
    return result;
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
