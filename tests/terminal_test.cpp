// The programs on a real pseudo-terminal: prompts must be on the screen before a program waits,
// whatever its standard output is; nothing of a line typed may be left in the terminal's input
// when it ends, and nothing typed after the line it ends on may be taken.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "expected.h"
#include "run_program.h"

namespace {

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
    // Typed with the last keys: the shell's next line, which must stay in the terminal for it.
    std::string next = {};
};

std::ostream& operator<<(std::ostream& os, const terminal_case& c)
{
    constexpr const char* wired[] = {
        "", ", input from a pipe", ", output to a pipe", ", on a non-blocking terminal", ", out of canonical mode"};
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
    // Appended rather than added with +, whose inlined copy GCC 12 misjudges under link-time
    // optimisation (-Wstringop-overflow).
    std::string typed = long_tail('q');
    typed += '\n';
    return {program,
            "a long line is cut and consumed",
            {{std::string(text_prompt), typed}},
            std::string(program) == "backwards" ? backwards_output(kept) : length_output(kept),
            0};
}

// What is typed next at the shell, right after a program's last keys.
const std::string next_command = "echo hello\n";
// Typed at the end of a line in canonical mode, it ends the read without a line end: Ctrl-D.
constexpr char end_of_file = '\x04';

// A line of the text line programs cut by Ctrl-D once it is longer than a text holds.
terminal_case cut_short(const char* program)
{
    const std::string kept(longest_text, 'q');
    std::string typed = long_tail('q');
    typed += end_of_file;
    return {program,
            "Ctrl-D after a long line ends it",
            {{std::string(text_prompt), typed}},
            std::string(program) == "backwards" ? backwards_output(kept) : length_output(kept),
            0,
            wiring::terminal,
            next_command};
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
        // Standard input a terminal and standard output a pipe, as through `| tee`: every prompt
        // still comes before the program waits.
        {"meanfour",
         "each prompt before its answer",
         {{"A(z) 0.szam: ", "1\n"}, {"A(z) 0.szam: A(z) 1.szam: ", "2\n"}, {"A(z) 0.szam: A(z) 1.szam: A(z) 2.szam: ", "3 4\n"}},
         meanfour_output("2.500000"),
         0,
         wiring::output_to_pipe},
        {"heaplist",
         "each prompt before its answer",
         {{count, "2\n"}, {heaplist_output(1), "5\n"}, {heaplist_output(2), "6\n"}},
         heaplist_output(2),
         0,
         wiring::output_to_pipe},
        {"backwards",
         "the prompt before the line",
         {{std::string(text_prompt), "alma\n"}},
         backwards_output("alma"),
         0,
         wiring::output_to_pipe},
        {"halfsteps",
         "both tables before the wait",
         {{halfsteps_output(), "\n"}},
         halfsteps_output(),
         0,
         wiring::output_to_pipe},
        // Ctrl-D inside a line: the read ends without a line end, and that line is over. The
        // program ends at once, and the next line typed stays for the shell.
        cut_short("backwards"),
        cut_short("ownlength"),
        cut_short("liblength"),
        // A short line, and a number right before Ctrl-D: the line is over, so no read waits for
        // its end, and the next answers come from the next line.
        {"backwards",
         "Ctrl-D after a short line ends it",
         {{std::string(text_prompt), std::string("alma") + end_of_file}},
         backwards_output("alma"),
         0,
         wiring::terminal,
         next_command},
        {"ownlength",
         "Ctrl-D after a short line ends it",
         {{std::string(text_prompt), std::string("alma") + end_of_file}},
         length_output("alma"),
         0,
         wiring::terminal,
         next_command},
        {"heaplist",
         "Ctrl-D right after the last value",
         {{count, std::string("2 7 8") + end_of_file}},
         heaplist_output(2),
         0,
         wiring::terminal,
         next_command},
        {"meanfour",
         "Ctrl-D right after a value, the rest on the next line",
         {{"A(z) 0.szam: ", std::string("1 2") + end_of_file},
          {"A(z) 0.szam: A(z) 1.szam: A(z) 2.szam: ", "3 4\n"}},
         meanfour_output("2.500000"),
         0,
         wiring::terminal,
         next_command},
        // Out of canonical mode a read that ends without a line end ends no line: a number typed
        // in two pieces is one number.
        {"meanfour",
         "a number typed in two pieces",
         {{"A(z) 0.szam: ", "1 2"}, {"A(z) 0.szam: A(z) 1.szam: ", "2 3 4\n"}},
         meanfour_output("7.500000"),
         0,
         wiring::raw_terminal},
        {"heaplist",
         "Ctrl-D after one value too many",
         {{count, std::string("2 7 8 9") + end_of_file}},
         heaplist_output(2),
         0,
         wiring::terminal,
         next_command},
        {"meanfour",
         "Ctrl-D after a fifth value",
         {{"A(z) 0.szam: ", std::string("1 2 3 4 5") + end_of_file}},
         meanfour_output("2.500000"),
         0,
         wiring::terminal,
         next_command},
        {"meanfour",
         "Ctrl-D after a failed value",
         {{"A(z) 0.szam: ", std::string("1 x") + end_of_file}},
         meanfour_output("0.250000"),
         0,
         wiring::terminal,
         next_command},
        {"halfsteps",
         "Ctrl-D after the acknowledgement",
         {{halfsteps_output(), std::string("q") + end_of_file}},
         halfsteps_output(),
         0,
         wiring::terminal,
         next_command},
        {"meanfour",
         "Ctrl-D after a fifth value, output to a pipe",
         {{"A(z) 0.szam: ", std::string("1 2 3 4 5") + end_of_file}},
         meanfour_output("2.500000"),
         0,
         wiring::output_to_pipe,
         next_command},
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
    if (const std::string missing = no_terminal(); !missing.empty()) {
        GTEST_SKIP() << missing;
    }
    const terminal_case& c = GetParam();
    terminal_run run(program_path(c.program), c.streams);
    for (std::size_t i = 0; i < c.typed.size(); ++i) {
        const keystrokes& k = c.typed[i];
        run.expect_screen(k.screen);
        EXPECT_TRUE(run.waits()) << "did not wait for: " << escaped(k.line);
        run.type(i + 1 == c.typed.size() ? k.line + c.next : k.line);
    }
    const terminal_run::ending end = run.finish(c.next.size());
    EXPECT_EQ(end.screen, c.screen) << "on the screen: " << escaped(end.screen);
    EXPECT_EQ(end.status, c.status);
    EXPECT_EQ(end.unread, c.next) << "took what was typed after its last line";
    EXPECT_EQ(end.left, 0) << "left typed input for the shell";
}

INSTANTIATE_TEST_SUITE_P(sessions, terminal, testing::ValuesIn(terminal_cases()));

}  // namespace
