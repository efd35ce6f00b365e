// What a typical run asks the system beyond its reads and writes, logged by a preloaded library
// (call_log.cpp): whether standard output is a terminal, whether standard input is one only when
// a prompt waits before a read and output is not, and nothing at the end unless something read
// ahead of a file goes back to it. And a question about the input is never answered by what a
// stack left dirty holds in its place.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include <unistd.h>

#include "expected.h"
#include "run_program.h"

namespace {

// A file for the log of one run, removed with this.
class call_log {
public:
    call_log()
    {
        const int fd = ::mkstemp(path_.data());
        EXPECT_GE(fd, 0) << "no file for the log";
        ::close(fd);
    }
    ~call_log() { ::unlink(path_.c_str()); }
    call_log(const call_log&) = delete;
    call_log& operator=(const call_log&) = delete;
    call_log(call_log&&) = delete;
    call_log& operator=(call_log&&) = delete;

    std::vector<std::string> environment() const
    {
        return {logger_.setting(), "HATPROG_CALL_LOG=" + path_};
    }
    std::string calls() const
    {
        std::ifstream in(path_);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

private:
    std::string path_ = "/tmp/hatprog-calls-XXXXXX";
    preload logger_{HATPROG_CALL_LOG};
};

struct cost_case {
    const char* program;
    const char* why;
    input_kind kind;
    std::string input;
    std::string calls;
};

std::ostream& operator<<(std::ostream& os, const cost_case& c)
{
    return os << c.program << ": " << c.why << ", " << c.kind;
}

class console_cost : public testing::TestWithParam<cost_case> {};

TEST_P(console_cost, of_a_typical_run)
{
    const cost_case& c = GetParam();
    const call_log log;
    run_options options;
    options.input = c.kind;
    options.environment = log.environment();
    const run_result r = run_program(program_path(c.program), c.input, options);
    EXPECT_EQ(r.status, 0) << c;
    EXPECT_EQ(log.calls(), c.calls) << c;
}

const std::string asked_both = "tcgetattr 1\ntcgetattr 0\n";

INSTANTIATE_TEST_SUITE_P(
    programs,
    console_cost,
    testing::Values(
        cost_case{"backwards", "a small file", input_kind::bytes, "alma\n", asked_both},
        cost_case{"meanfour", "one read", input_kind::pipe, "1 2 3 4\n", asked_both},
        // Input is asked about once, however many reads follow.
        cost_case{"meanfour", "a read per answer", input_kind::pieces, "1\n2\n3\n4\n", asked_both},
        cost_case{"heaplist", "a read per answer", input_kind::pieces, "3\n5 6\n7\n", asked_both},
        // halfsteps writes its tables out before it waits, whatever the input.
        cost_case{"halfsteps", "an acknowledgement", input_kind::bytes, "\n", "tcgetattr 1\n"},
        // What was read past the line goes back to the file, after two questions about it.
        cost_case{"backwards", "a second line in the file", input_kind::bytes, "alma\nkorte\n",
                  asked_both + "fstat 0\nfstatfs 0\nlseek 0\n"},
        // The rest of the last line is in the block: nothing is asked of the pipe; when the
        // line does not end there, whether the pipe holds more of it.
        cost_case{"meanfour", "a fifth value", input_kind::pipe, "1 2 3 4 5\n", asked_both},
        cost_case{"meanfour", "a fifth value, its line not ended", input_kind::pipe, "1 2 3 4 5",
                  asked_both + "poll 0\n"}));

// At a terminal, a line typed whole costs one question, about standard output.
TEST(console_cost, of_a_typed_line)
{
    if (const std::string missing = no_terminal(); !missing.empty()) {
        GTEST_SKIP() << missing;
    }
    const call_log log;
    terminal_run run(program_path("backwards"), wiring::terminal, log.environment());
    run.expect_screen(text_prompt);
    run.type("alma\n");
    const terminal_run::ending end = run.finish();
    EXPECT_EQ(end.screen, backwards_output("alma"));
    EXPECT_EQ(log.calls(), "tcgetattr 1\n");
}

// Whether standard input is a terminal is asked, not taken from the bytes that lay in the
// console's place on the stack: with standard output a pipe, the prompt must still come before
// the wait.
TEST(dirty_stack, a_terminal_for_input_is_asked_about)
{
    if (const std::string missing = no_terminal(); !missing.empty()) {
        GTEST_SKIP() << missing;
    }
    if (under_valgrind()) {
        GTEST_SKIP() << "memcheck tells an unset value by itself";
    }
    const preload stack(HATPROG_DIRTY_STACK);
    terminal_run run(program_path("meanfour"), wiring::output_to_pipe, {stack.setting()});
    run.expect_screen("A(z) 0.szam: ");
    run.type("1 2 3 4\n");
    const terminal_run::ending end = run.finish();
    EXPECT_EQ(end.screen, meanfour_output("2.500000"));
    EXPECT_EQ(end.status, 0);
}

}  // namespace
