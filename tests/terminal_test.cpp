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
#include <vector>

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
using steady = std::chrono::steady_clock;

// How long the harness waits for a program to write what is expected, or to end.
steady::duration patience()
{
    return under_valgrind() ? steady::duration(60s) : steady::duration(10s);
}

// A program running on its own pseudo-terminal, with echo and output processing off so that
// what comes back is exactly what the program wrote. Every wait is bounded; the destructor kills
// whatever is still running.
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
        // The terminal's session: the reporting child and the program it started.
        ::kill(-pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        ::close(master_);
        ::close(report_);
    }
    terminal_run(const terminal_run&) = delete;
    terminal_run& operator=(const terminal_run&) = delete;
    terminal_run(terminal_run&&) = delete;
    terminal_run& operator=(terminal_run&&) = delete;

    // Waits until the program has written at least as much as expected, then compares; the
    // program is given no input meanwhile.
    void expect_screen(std::string_view expected)
    {
        const deadline until = steady::now() + patience();
        while (seen_.size() < expected.size() && read_some(until)) {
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

    // Waits, without typing anything more, until the program has ended; a program that does not
    // end in time fails the test with what it has written so far.
    ending finish()
    {
        const deadline until = steady::now() + patience();
        while (read_some(until)) {
        }
        ending end{seen_, -1, -1};
        pollfd report{report_, POLLIN, 0};
        std::array<char, 64> text{};
        const ssize_t n = ::poll(&report, 1, ms_left(until)) > 0 ? ::read(report_, text.data(), text.size() - 1) : 0;
        if (n <= 0) {
            ADD_FAILURE() << "the program did not end; on the screen: " << escaped(seen_);
            return end;
        }
        const char* last = text.data() + n;
        const auto status = std::from_chars(text.data(), last, end.status);
        std::from_chars(status.ptr + 1, last, end.left);
        EXPECT_FALSE(memcheck_failed(end.status));
        return end;
    }

private:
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

    // Reads what the program wrote; false at its end, or when the deadline passes first.
    bool read_some(deadline until)
    {
        pollfd screen{master_, POLLIN, 0};
        if (::poll(&screen, 1, ms_left(until)) <= 0) {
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

// One line typed once the screen shows what is expected and the program waits for it.
struct keystrokes {
    std::string screen;  // all that is on the screen before the line is typed
    std::string line;
};

// A session at the terminal: the lines typed in turn, then the whole screen and the status once
// the program has ended by itself, with nothing typed left over for the shell.
struct terminal_case {
    const char* program;
    const char* why;
    std::vector<keystrokes> typed;
    std::string screen;
    int status;
};

std::ostream& operator<<(std::ostream& os, const terminal_case& c)
{
    return os << c.program << ": " << c.why;
}

// More than any buffer the programs keep for a line, far less than a terminal line may hold.
std::string long_tail(char c)
{
    constexpr std::size_t bytes = 1500;
    return std::string(bytes, c);
}

// A line of any length typed to a text line program.
terminal_case long_line(const char* program)
{
    const std::string kept(longest_text, 'q');
    return {program,
            "a long line is cut and consumed",
            {{std::string(text_prompt), long_tail('q') + "\n"}},
            std::string(program) == "backwards" ? backwards_output(kept) : length_output(kept),
            0};
}

// The line that ends halfsteps' wait.
terminal_case acknowledged(const std::string& line)
{
    return {"halfsteps", "both tables, then any line ends it", {{halfsteps_output(), line}}, halfsteps_output(), 0};
}

std::vector<terminal_case> terminal_cases()
{
    const std::string count(count_prompt);
    return {
        long_line("backwards"),
        long_line("ownlength"),
        long_line("liblength"),
        {"heaplist",
         "several numbers from one line",
         {{count, "3\n"}, {heaplist_output(1), "5 6 7\n"}},
         heaplist_output(3),
         0},
        {"heaplist", "a refused count leaves none of its line", {{count, "-1 " + long_tail('z') + "\n"}}, count, 1},
        {"heaplist",
         "the last element's line is consumed to its end",
         {{count, "3\n"}, {heaplist_output(1), "5 6 7 " + long_tail('z') + "\n"}},
         heaplist_output(3),
         0},
        {"heaplist",
         "an element out of range: the rest follow without waiting",
         {{count, "3\n"}, {heaplist_output(1), "3000000000\n"}},
         heaplist_output(3),
         0},
        {"meanfour",
         "no rest of a long last line",
         {{"A(z) 0.szam: ", "1 2 3 4 " + long_tail('z') + "\n"}},
         meanfour_output("2.500000"),
         0},
        acknowledged("\n"),
        acknowledged("ok\n"),
        acknowledged(long_tail('k') + "\n"),
    };
}

class terminal : public testing::TestWithParam<terminal_case> {};

TEST_P(terminal, shows_each_prompt_before_it_waits_and_leaves_nothing_typed)
{
    const terminal_case& c = GetParam();
    terminal_run run(c.program);
    for (const keystrokes& k : c.typed) {
        run.expect_screen(k.screen);
        EXPECT_TRUE(run.waits()) << "did not wait for: " << escaped(k.line);
        run.type(k.line);
    }
    const terminal_run::ending end = run.finish();
    EXPECT_EQ(end.screen, c.screen) << "on the screen: " << escaped(end.screen);
    EXPECT_EQ(end.status, c.status);
    EXPECT_EQ(end.left, 0) << "left typed input for the shell";
}

INSTANTIATE_TEST_SUITE_P(sessions, terminal, testing::ValuesIn(terminal_cases()));

}  // namespace
