// The programs on a real pseudo-terminal: prompts must be on the screen before a program waits,
// and nothing typed may be left in the terminal's input when it ends.

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include "expected.h"
#include "run_program.h"

namespace {

using namespace std::chrono_literals;

// A program running on its own pseudo-terminal, with echo and output processing off so that
// what comes back is exactly what the program wrote.
class terminal_run {
public:
    explicit terminal_run(std::string_view program)
    {
        std::array<int, 2> report{};
        EXPECT_EQ(::pipe2(report.data(), O_CLOEXEC), 0);
        const std::vector<std::string> argv = program_command(program_path(program));
        pid_ = ::forkpty(&master_, nullptr, nullptr, nullptr);
        if (pid_ == 0) {
            run_and_report(argv, report[1]);
        }
        ::close(report[1]);
        report_ = report[0];
    }
    ~terminal_run()
    {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        ::close(master_);
        ::close(report_);
    }
    terminal_run(const terminal_run&) = delete;
    terminal_run& operator=(const terminal_run&) = delete;

    // Waits until the program has written at least as much as expected, then compares; the
    // program is given no input meanwhile.
    void expect_screen(std::string_view expected)
    {
        while (seen_.size() < expected.size() && read_some(timeout())) {
        }
        EXPECT_EQ(seen_, expected) << "on the screen: " << escaped(seen_);
    }

    // The program is still running, waiting for input, after a short while.
    bool waits() const
    {
        std::this_thread::sleep_for(200ms);
        int status = 0;
        return ::waitpid(pid_, &status, WNOHANG) == 0;
    }

    void type(std::string_view keys) const
    {
        while (!keys.empty()) {
            const ssize_t n = ::write(master_, keys.data(), keys.size());
            ASSERT_GT(n, 0);
            keys.remove_prefix(static_cast<std::size_t>(n));
        }
    }

    struct ending {
        std::string screen;  // all the program wrote
        int status;
        int left;  // bytes still in the terminal's input after the program ended
    };

    // Reads until the program has ended, without typing anything more.
    ending finish()
    {
        while (read_some(timeout())) {
        }
        std::array<char, 64> report{};
        const ssize_t n = ::read(report_, report.data(), report.size() - 1);
        ending end{seen_, -1, -1};
        EXPECT_GT(n, 0) << "the program did not end";
        if (n > 0) {
            const char* last = report.data() + n;
            const auto status = std::from_chars(report.data(), last, end.status);
            std::from_chars(status.ptr + 1, last, end.left);
        }
        EXPECT_FALSE(memcheck_failed(end.status));
        return end;
    }

private:
    static int timeout() { return under_valgrind() ? 60'000 : 10'000; }

    // In the child, which owns the terminal: runs the program, then tells the test how it ended
    // and how much typed input it left unread.
    [[noreturn]] static void run_and_report(const std::vector<std::string>& argv, int report)
    {
        termios mode{};
        ::tcgetattr(STDIN_FILENO, &mode);
        mode.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL);
        mode.c_oflag &= ~static_cast<tcflag_t>(OPOST);
        ::tcsetattr(STDIN_FILENO, TCSANOW, &mode);
        const pid_t program = ::fork();
        if (program == 0) {
            exec_command(argv);
        }
        int wait_status = 0;
        ::waitpid(program, &wait_status, 0);
        int left = 0;
        ::ioctl(STDIN_FILENO, FIONREAD, &left);
        const int status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : 128 + WTERMSIG(wait_status);
        ::dprintf(report, "%d %d", status, left);
        ::_exit(0);
    }

    // Reads what the program wrote; false at its end or after timeout_ms of silence.
    bool read_some(int timeout_ms)
    {
        pollfd screen{master_, POLLIN, 0};
        if (::poll(&screen, 1, timeout_ms) <= 0) {
            return false;
        }
        std::array<char, 4096> chunk{};
        const ssize_t n = ::read(master_, chunk.data(), chunk.size());
        if (n <= 0) {
            return false;  // EIO: the terminal's other side is closed
        }
        seen_.append(chunk.data(), static_cast<std::size_t>(n));
        return true;
    }

    int master_ = -1;
    pid_t pid_ = -1;
    int report_ = -1;
    std::string seen_;
};

TEST(terminal, text_line_prompt_comes_before_the_wait_and_a_long_line_is_consumed)
{
    constexpr std::size_t typed = 1500;
    for (const char* program : {"backwards", "ownlength", "liblength"}) {
        terminal_run run(program);
        run.expect_screen(text_prompt);
        EXPECT_TRUE(run.waits()) << program;
        run.type(std::string(typed, 'q') + "\n");
        const terminal_run::ending end = run.finish();
        const std::string kept(499, 'q');
        EXPECT_EQ(end.screen, std::string(program) == "backwards" ? backwards_output(kept) : length_output(kept))
            << program;
        EXPECT_EQ(end.status, 0) << program;
        EXPECT_EQ(end.left, 0) << program << " left typed input for the shell";
    }
}

TEST(terminal, heaplist_takes_several_numbers_from_one_line)
{
    terminal_run run("heaplist");
    run.expect_screen(count_prompt);
    EXPECT_TRUE(run.waits());
    run.type("3\n");
    run.expect_screen(heaplist_output(1));
    EXPECT_TRUE(run.waits());
    run.type("5 6 7\n");
    const terminal_run::ending end = run.finish();
    EXPECT_EQ(end.screen, heaplist_output(3));
    EXPECT_EQ(end.status, 0);
    EXPECT_EQ(end.left, 0);
}

TEST(terminal, meanfour_leaves_no_rest_of_a_long_last_line)
{
    terminal_run run("meanfour");
    run.expect_screen("A(z) 0.szam: ");
    EXPECT_TRUE(run.waits());
    run.type("1 2 3 4 " + std::string(1500, 'z') + "\n");
    const terminal_run::ending end = run.finish();
    EXPECT_EQ(end.screen, meanfour_output("2.500000"));
    EXPECT_EQ(end.status, 0);
    EXPECT_EQ(end.left, 0);
}

TEST(terminal, halfsteps_shows_both_tables_and_the_first_line_ends_it)
{
    for (const std::string& line : {std::string("\n"), std::string("ok\n"), std::string(1500, 'k') + "\n"}) {
        terminal_run run("halfsteps");
        run.expect_screen(halfsteps_output());
        EXPECT_TRUE(run.waits());
        run.type(line);
        const terminal_run::ending end = run.finish();
        EXPECT_EQ(end.screen, halfsteps_output());
        EXPECT_EQ(end.status, 0);
        EXPECT_EQ(end.left, 0);
    }
}

}  // namespace
