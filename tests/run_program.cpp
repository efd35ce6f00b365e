#include "run_program.h"

#include "built_programs.h"
#include "stream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

namespace {

constexpr int plain_timeout_ms = 10'000;
constexpr int valgrind_timeout_ms = 120'000;
constexpr int emulated_timeout_ms = 60'000;
// How long a child is watched for what it should not do yet: write more, or end.
constexpr auto settle_time = std::chrono::milliseconds(200);
// How an output that is full at times is read: a little at a time, with a pause after each.
constexpr std::size_t slow_read_size = 4096;
constexpr auto slow_read_pause = std::chrono::milliseconds(1);
constexpr int valgrind_error_status = 99;
// How long a wait for a program at a terminal polls its output before it looks whether it ended.
constexpr auto terminal_poll_step = std::chrono::milliseconds(10);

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

// In the child: set up the standard streams and start the program. Never returns.
[[noreturn]] void start_child(const std::vector<std::string>& argv, int in_fd, int out_fd, const run_options& options)
{
    // A program on a terminal has it for its controlling terminal, in a session of its own, as
    // at a login.
    if (::isatty(in_fd) != 0 || ::isatty(out_fd) != 0) {
        ::setsid();
        ::ioctl(::isatty(in_fd) != 0 ? in_fd : out_fd, TIOCSCTTY, 0);
    }
    if (options.output == output_kind::full) {
        out_fd = ::open("/dev/full", O_WRONLY);
    }
    if (options.output == output_kind::read_only) {
        out_fd = ::open("/dev/null", O_RDONLY);
    }
    ::dup2(out_fd, STDOUT_FILENO);
    if (options.input == input_kind::closed) {
        ::close(STDIN_FILENO);
    } else {
        ::dup2(in_fd, STDIN_FILENO);
    }
    // An emulator hands its settings to the program itself (run_program), and would itself be
    // started under them: a preloaded library of the target's is not the emulator's.
    for (const std::string& setting : under_emulator() ? std::vector<std::string>{} : options.environment) {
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

// Starts argv with in_fd and out_fd as its standard input and output, set up as options say.
pid_t start(const std::vector<std::string>& argv, int in_fd, int out_fd, const run_options& options)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        start_child(argv, in_fd, out_fd, options);
    }
    EXPECT_GT(pid, 0) << "could not start " << argv.back();
    return pid;
}

}  // namespace

std::vector<std::string> command_with(const std::string& path, const std::vector<std::string>& environment)
{
    std::vector<std::string> argv = program_command(path);
    if (under_emulator()) {
        for (const std::string& setting : environment) {
            argv.insert(argv.end() - 1, {"-E", setting});
        }
    }
    return argv;
}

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

preload::preload(const std::string& library) : setting_("LD_PRELOAD=" + library)
{
    if (library.find_first_of(" \t:") == std::string::npos) {
        return;
    }
    std::string folder = "/tmp/hatprog-preload-XXXXXX";
    if (::mkdtemp(folder.data()) == nullptr) {
        ADD_FAILURE() << "no folder for a link to " << library;
        return;
    }
    link_ = folder + "/" + library.substr(library.find_last_of('/') + 1);
    EXPECT_EQ(::symlink(library.c_str(), link_.c_str()), 0) << "no link to " << library;
    setting_ = "LD_PRELOAD=" + link_;
}

preload::~preload()
{
    if (!link_.empty()) {
        ::unlink(link_.c_str());
        ::rmdir(link_.substr(0, link_.find_last_of('/')).c_str());
    }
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
    const bool from_bytes = options.input <= input_kind::half_open;
    const byte_stream stream(from_bytes ? input : std::string_view(), from_bytes ? options.input : input_kind::bytes,
                             options.hole, options.start);
    EXPECT_TRUE(stream.placed()) << "no input of " << input.size() << " bytes after a hole of " << options.hole;
    const int opened = options.input == input_kind::directory ? ::open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC)
                       : options.input == input_kind::zero    ? ::open("/dev/zero", O_RDONLY | O_CLOEXEC)
                       : options.input == input_kind::named   ? ::open(options.path.c_str(), O_RDONLY | O_CLOEXEC)
                                                              : -1;
    EXPECT_TRUE(options.input != input_kind::named || opened >= 0) << "no input file " << options.path;
    const int in_fd = options.input_fd >= 0 ? options.input_fd : opened >= 0 ? opened : stream.fd();
    std::array<int, 2> out_pipe{};
    EXPECT_EQ(::pipe2(out_pipe.data(), O_CLOEXEC), 0);
    const bool slow = options.output == output_kind::full_at_times;
    std::size_t filler = 0;
    if (slow) {
        ::fcntl(out_pipe[1], F_SETFL, O_NONBLOCK);
        filler = fill(out_pipe[1]);
    }
    const pid_t pid = start(command_with(path, options.environment), in_fd, out_pipe[1], options);
    ::close(out_pipe[1]);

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
    // The child shared the file's offset with this descriptor.
    if (options.input == input_kind::bytes || opened >= 0) {
        result.consumed = ::lseek(in_fd, 0, SEEK_CUR);
    }
    if (opened >= 0) {
        ::close(opened);
    }
    EXPECT_FALSE(memcheck_failed(result.status)) << "memcheck found errors in " << path;
    return result;
}

std::string no_terminal()
{
    int master = -1;
    int terminal = -1;
    if (::openpty(&master, &terminal, nullptr, nullptr, nullptr) != 0) {
        return std::string("no pseudo-terminal (is /dev/pts mounted?): openpty: ") + std::strerror(errno);
    }
    ::close(master);
    ::close(terminal);
    return {};
}

terminal_run::terminal_run(const std::string& path, wiring w, const std::vector<std::string>& environment)
{
    EXPECT_EQ(::openpty(&master_, &terminal_, nullptr, nullptr, nullptr), 0);
    for (const int fd : {master_, terminal_}) {
        ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
    termios mode{};
    ::tcgetattr(terminal_, &mode);
    mode.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL);
    mode.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    // Ctrl-D, set again: an emulator may hand back the settings of a target whose VMIN shares
    // VEOF's place (sparc64), and so end the line at another byte.
    mode.c_cc[VEOF] = '\x04';
    if (w == wiring::raw_terminal) {
        mode.c_lflag &= ~static_cast<tcflag_t>(ICANON);
        mode.c_cc[VMIN] = 1;
        mode.c_cc[VTIME] = 0;
    }
    ::tcsetattr(terminal_, TCSANOW, &mode);
    if (w == wiring::nonblocking_terminal) {
        ::fcntl(terminal_, F_SETFL, ::fcntl(terminal_, F_GETFL) | O_NONBLOCK);
    }
    std::array<int, 2> other{-1, -1};
    if (w == wiring::input_from_pipe || w == wiring::output_to_pipe) {
        EXPECT_EQ(::pipe2(other.data(), O_CLOEXEC), 0);
    }
    const int in_fd = w == wiring::input_from_pipe ? other[0] : terminal_;
    const int out_fd = w == wiring::output_to_pipe ? other[1] : terminal_;
    run_options options;
    options.environment = environment;
    pid_ = start(command_with(path, environment), in_fd, out_fd, options);
    keys_ = master_;
    screen_ = master_;
    // Only the program holds its end of a pipe, so that the test sees the pipe end with it.
    if (w == wiring::input_from_pipe) {
        ::close(other[0]);
        keys_ = other[1];
    } else if (w == wiring::output_to_pipe) {
        ::close(other[1]);
        screen_ = other[0];
    }
}

terminal_run::~terminal_run()
{
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    for (const int fd : {master_, terminal_, keys_ == master_ ? -1 : keys_, screen_ == master_ ? -1 : screen_}) {
        if (fd >= 0) {
            ::close(fd);
        }
    }
}

void terminal_run::expect_screen(std::string_view expected)
{
    const deadline until = std::chrono::steady_clock::now() + std::chrono::milliseconds(program_timeout_ms());
    while (seen_.size() < expected.size() && read_some(until)) {
    }
    const deadline settled = std::chrono::steady_clock::now() + settle_time;
    while (read_some(settled)) {
    }
    EXPECT_EQ(seen_, expected) << "on the screen: " << escaped(seen_);
}

bool terminal_run::waits() const
{
    std::this_thread::sleep_for(settle_time);
    // Looked at, not reaped: finish still takes its status.
    siginfo_t ended{};
    return ::waitid(P_PID, static_cast<id_t>(pid_), &ended, WEXITED | WNOHANG | WNOWAIT) == 0 && ended.si_pid == 0;
}

void terminal_run::type(std::string_view keys) const
{
    EXPECT_TRUE(write_all(keys_, keys)) << "could not type " << escaped(keys);
}

terminal_run::ending terminal_run::finish(std::size_t unread)
{
    const deadline until = std::chrono::steady_clock::now() + std::chrono::milliseconds(program_timeout_ms());
    // The screen is read meanwhile: a program whose output fills the terminal waits for that.
    const std::optional<int> wait_status = wait_until(pid_, until, [this](deadline by) {
        return read_some(std::min(by, std::chrono::steady_clock::now() + terminal_poll_step));
    });
    pid_ = -1;
    if (!wait_status) {
        ADD_FAILURE() << "the program did not end; on the screen: " << escaped(seen_);
        return {seen_, -1, -1, {}};
    }
    ending end{{}, decoded_status(*wait_status), -1, {}};
    const deadline read_by = std::chrono::steady_clock::now() + std::chrono::milliseconds(program_timeout_ms());
    pollfd typed{terminal_, POLLIN, 0};
    std::array<char, 4096> chunk{};
    while (end.unread.size() < unread && ::poll(&typed, 1, ms_left(read_by)) > 0) {
        const ssize_t n = ::read(terminal_, chunk.data(), std::min(chunk.size(), unread - end.unread.size()));
        if (n <= 0) {
            break;
        }
        end.unread.append(chunk.data(), static_cast<std::size_t>(n));
    }
    ::ioctl(terminal_, FIONREAD, &end.left);
    // With its last side closed, the terminal gives what is left of the program's output and then
    // its end, however little of the wait was left.
    ::close(terminal_);
    terminal_ = -1;
    const deadline drained = std::chrono::steady_clock::now() + std::chrono::milliseconds(program_timeout_ms());
    while (read_some(drained)) {
    }
    end.screen = seen_;
    EXPECT_FALSE(memcheck_failed(end.status));
    return end;
}

bool terminal_run::read_some(deadline until)
{
    pollfd screen{screen_, POLLIN, 0};
    const int left = ms_left(until);
    if (left == 0 || ::poll(&screen, 1, left) <= 0) {
        return false;
    }
    std::array<char, 4096> chunk{};
    const ssize_t n = ::read(screen_, chunk.data(), chunk.size());
    if (n <= 0) {
        return false;  // the end of a pipe, or EIO: the terminal's other side is closed
    }
    seen_.append(chunk.data(), static_cast<std::size_t>(n));
    return true;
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
