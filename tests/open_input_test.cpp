// Input that does not end: a pipe whose writer keeps it open until the program has ended, or
// /dev/zero, an endless line. Every result is out as soon as the program has what it needs (a
// number is whole once a byte that is not a digit follows it), and a program that has what it
// needs ends at once, its last line ended or not: it throws away only what the pipe holds. One that
// goes on reading the rest of an endless line that is always there has still written everything
// before it.

#include <gtest/gtest.h>

#include <string>

#include "expected.h"
#include "run_program.h"

namespace {

struct open_case {
    const char* program;
    const char* why;
    input_kind kind;
    std::string input;
    std::string out;
    bool ends;  // whether it ends by itself, with status 0; otherwise it is still reading
};

std::ostream& operator<<(std::ostream& os, const open_case& c)
{
    return os << c.program << ": " << c.why << ", " << c.kind;
}

class open_input : public testing::TestWithParam<open_case> {};

TEST_P(open_input, never_holds_a_result_back)
{
    const open_case& c = GetParam();
    run_options options;
    options.input = c.kind;
    options.awaited = c.ends ? 0 : c.out.size();
    const run_result r = run_program(program_path(c.program), c.input, options);
    EXPECT_TRUE(r.out == c.out) << c << "\n  " << difference(c.out, r.out);
    EXPECT_EQ(r.status, c.ends ? 0 : still_running) << c;
}

constexpr input_kind half_open = input_kind::half_open;

// A line longer than a text holds, its end not yet come, and the 499 bytes a text keeps of it.
std::string over_long()
{
    return std::string(600, 'x');
}
std::string kept()
{
    return std::string(longest_text, 'x');
}
constexpr input_kind zero = input_kind::zero;

INSTANTIATE_TEST_SUITE_P(
    all_programs,
    open_input,
    testing::Values(
        open_case{"meanfour", "the last line not ended", half_open, "1 2 3 4 ", meanfour_output("2.500000"), true},
        open_case{"meanfour", "a fifth value, its line not ended", half_open, "1 2 3 4 5", meanfour_output("2.500000"), true},
        open_case{"meanfour", "a failed value, its line not ended", half_open, "1 x", meanfour_output("0.250000"), true},
        open_case{"meanfour", "the last line ended", half_open, "1 2 3 4\n", meanfour_output("2.500000"), true},
        open_case{"meanfour", "an endless line of zero bytes", zero, "", meanfour_output("0.000000"), false},
        open_case{"heaplist", "the last line not ended", half_open, "2\n5 6 ", heaplist_output(2), true},
        open_case{"heaplist", "the last line ended", half_open, "2\n5 6\n", heaplist_output(2), true},
        open_case{"heaplist", "a count of 0 on a line not ended", half_open, "0 ", heaplist_output(0), true},
        open_case{"heaplist", "an endless line of zero bytes", zero, "", heaplist_output(0), false},
        open_case{"halfsteps", "no acknowledgement yet", half_open, "", halfsteps_output(), false},
        open_case{"halfsteps", "the acknowledgement", half_open, "\n", halfsteps_output(), true},
        open_case{"halfsteps", "an acknowledgement, its line not ended", half_open, "q", halfsteps_output(), true},
        open_case{"halfsteps", "an endless line of zero bytes", zero, "", halfsteps_output(), false},
        open_case{"backwards", "a whole line", half_open, "alma\n", backwards_output("alma"), true},
        open_case{"ownlength", "a whole line", half_open, "alma\n", length_output("alma"), true},
        open_case{"liblength", "a whole line", half_open, "alma\n", length_output("alma"), true},
        // The text holds 499 bytes: the result is fixed by them, and the rest is not waited for.
        open_case{"backwards", "an over-long line not ended", half_open, over_long(), backwards_output(kept()), true},
        open_case{"ownlength", "an over-long line not ended", half_open, over_long(), length_output(kept()), true},
        open_case{"liblength", "an over-long line not ended", half_open, over_long(), length_output(kept()), true},
        open_case{"backwards", "an endless line of zero bytes", zero, "", backwards_output(""), false},
        open_case{"ownlength", "an endless line of zero bytes", zero, "", length_output(""), false},
        open_case{"liblength", "an endless line of zero bytes", zero, "", length_output(""), false}));

}  // namespace
