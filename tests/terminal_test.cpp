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
#include "stream.h"

namespace {

using namespace std::chrono_literals;
using steady = std::chrono::steady_clock;

// How long the harness waits for a program to write what is expected, or to end.
steady::duration patience()
{
    return std::chrono::milliseconds(program_timeout_ms());
}

// Which of the program's standard streams are the terminal: both, or one of them with a pipe
// from or to the test in place of the other; or both, with the terminal left non-blocking, as a
// program that crashed may leave the open file that they share.
enum class wiring { terminal, input_from_pipe, output_to_pipe, nonblocking_terminal };

// A program running on its own pseudo-terminal, with echo and output processing off so that
// what comes back is exactly what the program wrote. Every wait is bounded; the destructor kills
// whatever is still running.
class terminal_run {
public:
    explicit terminal_run(std::string_view program, wiring w = wiring::terminal)
    {
        std::array<int, 2> report{};
        EXPECT_EQ(::pipe2(report.data(), O_CLOEXEC), 0);
        std::array<int, 2> other{-1, -1};
        if (w == wiring::input_from_pipe || w == wiring::output_to_pipe) {
            EXPECT_EQ(::pipe2(other.data(), O_CLOEXEC), 0);
        }
        // The program's end of the pipe, and the standard stream it takes the place of.
        const int program_end = w == wiring::input_from_pipe ? other[0] : other[1];
        const int replaced = w == wiring::input_from_pipe ? STDIN_FILENO : STDOUT_FILENO;
        const std::vector<std::string> argv = program_command(program_path(program));
        pid_ = ::forkpty(&master_, nullptr, nullptr, nullptr);
        if (pid_ == 0) {
            run_and_report(argv, report[1], program_end, replaced, w == wiring::nonblocking_terminal);
        }
        ::close(report[1]);
        report_ = report[0];
        keys_ = master_;
        screen_ = master_;
        if (w == wiring::input_from_pipe) {
            ::close(other[0]);
            keys_ = other[1];
        } else if (w == wiring::output_to_pipe) {
            ::close(other[1]);
            screen_ = other[0];
        }
    }
    ~terminal_run()
    {
        // The terminal's session: the reporting child and the program it started.
        ::kill(-pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        for (const int fd : {master_, report_, keys_ == master_ ? -1 : keys_, screen_ == master_ ? -1 : screen_}) {
            ::close(fd);
        }
    }
    terminal_run(const terminal_run&) = delete;
    terminal_run& operator=(const terminal_run&) = delete;
    terminal_run(terminal_run&&) = delete;
    terminal_run& operator=(terminal_run&&) = delete;

    // Waits until the program has written at least as much as expected, and a moment more for
    // anything it should not have written yet, then compares; the program is given no input
    // meanwhile.
    void expect_screen(std::string_view expected)
    {
        const deadline until = steady::now() + patience();
        while (seen_.size() < expected.size() && read_some(until)) {
        }
        const deadline settled = steady::now() + 100ms;
        while (read_some(settled)) {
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
        EXPECT_TRUE(write_all(keys_, keys)) << "could not type " << escaped(keys);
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
    // In the child, which owns the terminal: runs the program, with program_end in place of the
    // standard stream replaced when it is given, then tells the test how it ended and how much
    // typed input it left unread.
    [[noreturn]] static void run_and_report(const std::vector<std::string>& argv,
                                            int report,
                                            int program_end,
                                            int replaced,
                                            bool nonblocking)
    {
        termios mode{};
        ::tcgetattr(STDIN_FILENO, &mode);
        mode.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL);
        mode.c_oflag &= ~static_cast<tcflag_t>(OPOST);
        ::tcsetattr(STDIN_FILENO, TCSANOW, &mode);
        if (nonblocking) {
            ::fcntl(STDIN_FILENO, F_SETFL, ::fcntl(STDIN_FILENO, F_GETFL) | O_NONBLOCK);
        }
        const pid_t program = ::fork();
        if (program == 0) {
            if (program_end >= 0) {
                ::dup2(program_end, replaced);
            }
            exec_command(argv);
        }
        // Only the program holds the pipe, so that the test sees its end when the program ends.
        ::close(program_end);
        int wait_status = 0;
        ::waitpid(program, &wait_status, 0);
        int left = 0;
        ::ioctl(STDIN_FILENO, FIONREAD, &left);
        ::dprintf(report, "%d %d", decoded_status(wait_status), left);
        ::_exit(0);
    }

    // Reads what the program wrote; false at its end, or when the deadline passes first.
    bool read_some(deadline until)
    {
        pollfd screen{screen_, POLLIN, 0};
        const int left = ms_left(until);
        if (left == 0 || ::poll(&screen, 1, left) <= 0) {
            return false;
        }
        std::array<char, 4096> chunk{};
        const ssize_t n = ::read(screen_, chunk.data(), chunk.size());
        if (n <= 0) {
            return false;  // EIO: the terminal's other side is closed
        }
        seen_.append(chunk.data(), static_cast<std::size_t>(n));
        return true;
    }

    int master_ = -1;
    int keys_ = -1;    // where typed keys go: the terminal, or the program's input pipe
    int screen_ = -1;  // where the program's output comes from: the terminal, or its output pipe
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
    wiring streams = wiring::terminal;
};

std::ostream& operator<<(std::ostream& os, const terminal_case& c)
{
    constexpr const char* wired[] = {"", ", input from a pipe", ", output to a pipe", ", on a non-blocking terminal"};
    return os << c.program << ": " << c.why << wired[static_cast<int>(c.streams)];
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
terminal_case acknowledged(const char* why, const std::string& line)
{
    return {"halfsteps", why, {{halfsteps_output(), line}}, halfsteps_output(), 0};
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
        {"meanfour",
         "bytes of every value in the rest of the last line",
         {{"A(z) 0.szam: ", "1 2 3 4 \xff\x80\xfe " + long_tail('\xff') + "\n"}},
         meanfour_output("2.500000"),
         0},
        acknowledged("both tables, then an empty line ends it", "\n"),
        acknowledged("both tables, then a word ends it", "ok\n"),
        acknowledged("both tables, then a long line ends it, all of it read", long_tail('k') + "\n"),
        acknowledged("both tables, then bytes of every value end it", "\xff\x80\xfe\n"),
        // Standard output a terminal and standard input a pipe: every prompt is still on the
        // screen before the program waits.
        {"backwards",
         "the prompt before the line",
         {{std::string(text_prompt), "alma\n"}},
         backwards_output("alma"),
         0,
         wiring::input_from_pipe},
        {"heaplist",
         "each prompt before its answer",
         {{count, "2\n"}, {heaplist_output(1), "5\n"}, {heaplist_output(2), "6\n"}},
         heaplist_output(2),
         0,
         wiring::input_from_pipe},
        {"meanfour",
         "each prompt before its answer",
         {{"A(z) 0.szam: ", "1\n"}, {"A(z) 0.szam: A(z) 1.szam: ", "2 3 4\n"}},
         meanfour_output("2.500000"),
         0,
         wiring::input_from_pipe},
        {"halfsteps",
         "both tables before the wait",
         {{halfsteps_output(), "\n"}},
         halfsteps_output(),
         0,
         wiring::input_from_pipe},
        // Standard input a terminal and standard output a pipe: nothing is written out before
        // the end, prompt by prompt.
        {"meanfour",
         "the prompts wait for the end",
         {{"", "1\n"}, {"", "2\n"}, {"", "3 4\n"}},
         meanfour_output("2.500000"),
         0,
         wiring::output_to_pipe},
        {"heaplist",
         "the prompts wait for the end",
         {{"", "2\n"}, {"", "5\n"}, {"", "6\n"}},
         heaplist_output(2),
         0,
         wiring::output_to_pipe},
        {"backwards",
         "the prompt waits for the end",
         {{"", "alma\n"}},
         backwards_output("alma"),
         0,
         wiring::output_to_pipe},
        // A terminal left non-blocking: every read waits for its line, and every write for room
        // on the screen, however far the program is ahead of it.
        {"backwards",
         "a typical line",
         {{std::string(text_prompt), "alma\n"}},
         backwards_output("alma"),
         0,
         wiring::nonblocking_terminal},
        {"ownlength",
         "a typical line",
         {{std::string(text_prompt), "alma\n"}},
         length_output("alma"),
         0,
         wiring::nonblocking_terminal},
        {"liblength",
         "a typical line",
         {{std::string(text_prompt), "alma\n"}},
         length_output("alma"),
         0,
         wiring::nonblocking_terminal},
        {"heaplist",
         "twenty thousand prompts at once, far more than the screen takes",
         {{count, "20000 x\n"}},
         heaplist_output(20000),
         0,
         wiring::nonblocking_terminal},
        {"meanfour",
         "each prompt before its answer",
         {{"A(z) 0.szam: ", "1\n"}, {"A(z) 0.szam: A(z) 1.szam: ", "2 3 4\n"}},
         meanfour_output("2.500000"),
         0,
         wiring::nonblocking_terminal},
        {"halfsteps",
         "both tables before the wait",
         {{halfsteps_output(), "\n"}},
         halfsteps_output(),
         0,
         wiring::nonblocking_terminal},
    };
}

class terminal : public testing::TestWithParam<terminal_case> {};

TEST_P(terminal, shows_each_prompt_before_it_waits_and_leaves_nothing_typed)
{
    const terminal_case& c = GetParam();
    terminal_run run(c.program, c.streams);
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
