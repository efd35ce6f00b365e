#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <vector>

#include "program_case_test.h"

namespace {

// A fixed stream of pseudo-random bytes: the same on every run and every machine.
std::string random_bytes()
{
    constexpr std::size_t size = 4096;
    constexpr unsigned seed = 20261222;
    std::mt19937 gen(seed);  // NOLINT(cert-msc32-c,cert-msc51-cpp): the same bytes on purpose
    std::string bytes;
    for (std::size_t i = 0; i < size; ++i) {
        bytes += static_cast<char>(gen() & 0xffU);
    }
    return bytes;
}

// What beolvas keeps of input: its first line, at most longest_text bytes, up to a zero byte.
std::string first_text(const std::string& input)
{
    const std::string line = input.substr(0, input.find('\n')).substr(0, longest_text);
    return line.substr(0, line.find('\0'));
}

struct bad_input {
    const char* why;
    input_kind kind;
    std::string bytes;
};

std::vector<bad_input> inputs()
{
    return {
        {"a closed standard input", input_kind::closed, ""},
        {"a directory as standard input", input_kind::directory, ""},
        {"random binary bytes", input_kind::bytes, random_bytes()},
        {"a zero byte at the start", input_kind::bytes, std::string(1, '\0') + "12 3\n"},
        {"only white space", input_kind::bytes, " \t\r\n\v\f \n\n"},
    };
}

struct bad_input_case {
    program_case run;
    // cppcheck-suppress unusedStructMember ; read through GetParam()
    input_kind kind;
};

std::ostream& operator<<(std::ostream& os, const bad_input_case& c)
{
    return os << c.run;
}

// None of these inputs holds a number where one is asked.
std::vector<bad_input_case> bad_input_cases()
{
    std::vector<bad_input_case> cases;
    for (const bad_input& in : inputs()) {
        const std::string text = first_text(in.bytes);
        cases.push_back({{"backwards", in.why, in.bytes, backwards_output(text), 0}, in.kind});
        cases.push_back({{"ownlength", in.why, in.bytes, length_output(text), 0}, in.kind});
        cases.push_back({{"liblength", in.why, in.bytes, length_output(text), 0}, in.kind});
        cases.push_back({{"heaplist", in.why, in.bytes, heaplist_output(0), 1}, in.kind});
        cases.push_back({{"halfsteps", in.why, in.bytes, halfsteps_output(), 0}, in.kind});
        cases.push_back({{"meanfour", in.why, in.bytes, meanfour_output("0.000000"), 0}, in.kind});
    }
    return cases;
}

class bad_input_table : public testing::TestWithParam<bad_input_case> {};

TEST_P(bad_input_table, ends_as_the_rules_say)
{
    run_options options;
    options.input = GetParam().kind;
    expect_run(GetParam().run, options);
}

INSTANTIATE_TEST_SUITE_P(all_programs, bad_input_table, testing::ValuesIn(bad_input_cases()));

TEST(bad_input_table, random_bytes_hold_no_number_at_their_start)
{
    const char first = random_bytes().front();
    EXPECT_TRUE(first != '+' && first != '-' && (first < '0' || first > '9') && first != ' '
                && (first < '\t' || first > '\r'));
}

// An output that cannot be written makes every program end with status 1, after a run that is
// otherwise normal.
struct write_failure {
    const char* program;
    const char* input;
};

std::ostream& operator<<(std::ostream& os, const write_failure& c)
{
    return os << c.program << " on " << escaped(c.input);
}

class write_failures : public testing::TestWithParam<write_failure> {};

TEST_P(write_failures, give_status_1)
{
    for (const output_kind out : {output_kind::full, output_kind::read_only}) {
        if (out == output_kind::full && ::access("/dev/full", W_OK) != 0) {
            continue;
        }
        run_options options;
        options.output = out;
        const run_result r = run_program(program_path(GetParam().program), GetParam().input, options);
        EXPECT_EQ(r.status, 1) << GetParam().program << (out == output_kind::full ? " on /dev/full" : " read-only");
    }
}

INSTANTIATE_TEST_SUITE_P(all_programs,
                         write_failures,
                         testing::Values(write_failure{"backwards", "alma\n"},
                                         write_failure{"ownlength", "alma\n"},
                                         write_failure{"liblength", "alma\n"},
                                         write_failure{"heaplist", "3 5 6 7\n"},
                                         write_failure{"heaplist", "0\n"},
                                         write_failure{"halfsteps", "\n"},
                                         write_failure{"meanfour", "1 2 3 4\n"}));

// Standard output a non-blocking pipe, full when the program starts and read slowly: every write
// that finds it full waits for room, and nothing is lost.
class full_at_times : public testing::TestWithParam<program_case> {};

TEST_P(full_at_times, loses_nothing)
{
    run_options options;
    options.output = output_kind::full_at_times;
    expect_run(GetParam(), options);
}

INSTANTIATE_TEST_SUITE_P(
    all_programs,
    full_at_times,
    testing::Values(program_case{"backwards", "a typical line", "alma\n", backwards_output("alma"), 0},
                    program_case{"ownlength", "a typical line", "alma\n", length_output("alma"), 0},
                    program_case{"liblength", "a typical line", "alma\n", length_output("alma"), 0},
                    program_case{"heaplist", "more prompts than a pipe holds", "20000\n", heaplist_output(20000), 0},
                    program_case{"halfsteps", "both tables", "\n", halfsteps_output(), 0},
                    program_case{"meanfour", "the answers 1 to 4", "1 2 3 4\n", meanfour_output("2.500000"), 0}));

}  // namespace
