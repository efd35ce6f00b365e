// The programs on a real pseudo-terminal: prompts must be on the screen before a program waits,
// and nothing typed may be left in the terminal's input when it ends.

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
    terminal_run run(program_path(c.program), c.streams);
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
