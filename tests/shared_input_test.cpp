// A program that reads a file shares it with whatever runs after it, as in
// { backwards; backwards; } < file: it must leave the file's offset right after what it took,
// however far ahead its stream read.

#include <gtest/gtest.h>

#include <string>

#include "run_program.h"

namespace {

struct shared_input {
    const char* program;
    const char* why;
    std::string input;
    off_t taken;  // the bytes the program takes: the next reader starts there
};

std::ostream& operator<<(std::ostream& os, const shared_input& c)
{
    return os << c.program << ": " << c.why;
}

// Far more than any stream reads ahead at once.
std::string following()
{
    constexpr std::size_t size = 1 << 20;
    return std::string(size, 'n') + "\n";
}

class shared_inputs : public testing::TestWithParam<shared_input> {};

TEST_P(shared_inputs, leave_the_rest_for_the_next_reader)
{
    const shared_input& c = GetParam();
    const run_result r = run_program(program_path(c.program), c.input + following());
    EXPECT_EQ(r.consumed, c.taken) << c << "\n  input: " << excerpt(c.input, 0);
}

INSTANTIATE_TEST_SUITE_P(
    all_programs,
    shared_inputs,
    testing::Values(shared_input{"backwards", "one line", "alma\n", 5},
                    shared_input{"ownlength", "one line", "alma\n", 5},
                    shared_input{"liblength", "an over-long line", std::string(1000, 'x') + "\n", 1001},
                    shared_input{"heaplist", "through the line of the last element", "2\n5 6 7\n", 8},
                    shared_input{"heaplist", "a refused count and its line", "-1 5\n", 5},
                    shared_input{"heaplist", "a failed element and its line", "3\n5 x 7\n", 8},
                    shared_input{"meanfour", "through the line of the last answer", "1 2\n3 4\n", 8},
                    shared_input{"halfsteps", "the line that ends the wait", "ok\n", 3}));

}  // namespace
