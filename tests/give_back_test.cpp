// What a program read past its last line goes back to the file it shares with the next reader;
// when it cannot, the run ends with 1, as after a failed write, and a question about the file
// that a signal interrupts is asked again. The faults are those of a preloaded library
// (give_back_faults.cpp).

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "expected.h"
#include "run_program.h"

namespace {

struct give_back_case {
    const char* program;
    const char* fault;  // HATPROG_FAULT of the preloaded library
    input_kind kind;
    std::string input;
    std::string out;
    int status;
    off_t consumed;  // where the next reader of a file starts
};

std::ostream& operator<<(std::ostream& os, const give_back_case& c)
{
    return os << c.program << " with " << c.fault << " failing, " << c.kind << ": " << escaped(c.input);
}

class give_back : public testing::TestWithParam<give_back_case> {};

TEST_P(give_back, is_made_or_reported)
{
    const give_back_case& c = GetParam();
    const preload faults(HATPROG_GIVE_BACK_FAULTS);
    run_options options;
    options.input = c.kind;
    options.environment = {faults.setting(), std::string("HATPROG_FAULT=") + c.fault};
    const run_result r = run_program(program_path(c.program), c.input, options);
    EXPECT_EQ(r.out, c.out) << c;
    EXPECT_EQ(r.status, c.status) << c;
    if (c.kind == input_kind::bytes) {
        EXPECT_EQ(r.consumed, c.consumed) << c;
    }
}

const std::string second = "masodik\n";
constexpr input_kind file = input_kind::bytes;

// Each program once with each fault: the seek back failing, and each question about the file
// interrupted once.
INSTANTIATE_TEST_SUITE_P(
    all_programs,
    give_back,
    testing::Values(
        give_back_case{"backwards", "lseek", file, "alma\n" + second, backwards_output("alma"), 1, 13},
        give_back_case{"backwards", "fstat", file, "alma\n" + second, backwards_output("alma"), 0, 5},
        give_back_case{"backwards", "fstatfs", file, "alma\n" + second, backwards_output("alma"), 0, 5},
        give_back_case{"ownlength", "lseek", file, "alma\n" + second, length_output("alma"), 1, 13},
        give_back_case{"liblength", "fstatfs", file, "alma\n" + second, length_output("alma"), 0, 5},
        give_back_case{"meanfour", "lseek", file, "1 2 3 4\n" + second, meanfour_output("2.500000"), 1, 16},
        give_back_case{"meanfour", "fstat", file, "1 2 3 4\n" + second, meanfour_output("2.500000"), 0, 8},
        give_back_case{"heaplist", "lseek", file, "2\n5 6\n" + second, heaplist_output(2), 1, 14},
        give_back_case{"heaplist", "fstatfs", file, "2\n5 6\n" + second, heaplist_output(2), 0, 6},
        give_back_case{"halfsteps", "lseek", file, "q\n" + second, halfsteps_output(), 1, 10},
        give_back_case{"halfsteps", "fstat", file, "q\n" + second, halfsteps_output(), 0, 2},
        // Nothing read ahead: nothing to give back, and no seek made.
        give_back_case{"backwards", "lseek", file, "alma\n", backwards_output("alma"), 0, 5},
        // A pipe is never given anything back.
        give_back_case{"meanfour", "lseek", input_kind::pipe, "1 2 3 4\n" + second, meanfour_output("2.500000"), 0, 0}));

}  // namespace
