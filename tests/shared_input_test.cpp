// A program that reads a file shares it with whatever runs after it, as in
// { backwards; backwards; } < file: it must leave the file's offset right after what it took,
// however far ahead its stream read.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "expected.h"
#include "konzol.h"
#include "run_program.h"

namespace {

struct shared_input {
    const char* program;
    const char* why;
    std::string input;
    off_t taken;     // the bytes the program takes: the next reader starts there
    off_t start{0};  // how much of the file an earlier reader took before it
    off_t hole{0};   // a hole in the file before all of that
    // What follows in the file: by default far more than any stream reads ahead at once.
    std::size_t after{0};
};

std::ostream& operator<<(std::ostream& os, const shared_input& c)
{
    os << c.program << ": " << c.why;
    return c.after == 0 ? os : os << ", " << c.after << " bytes after it";
}

// What follows the input in the file: after bytes, or far more than any stream reads ahead at once.
std::string following(std::size_t after)
{
    constexpr std::size_t far_more = 1 << 20;
    return after == 0 ? std::string(far_more, 'n') + "\n" : std::string(after, 'n');
}

class shared_inputs : public testing::TestWithParam<shared_input> {};

TEST_P(shared_inputs, leave_the_rest_for_the_next_reader)
{
    const shared_input& c = GetParam();
    run_options options;
    options.start = c.start;
    options.hole = c.hole;
    const run_result r = run_program(
        program_path(c.program), std::string(static_cast<std::size_t>(c.start), 'p') + c.input + following(c.after), options);
    EXPECT_EQ(r.consumed - c.hole - c.start, c.taken) << c << "\n  input: " << excerpt(c.input, 0);
}

// A file under /proc is regular, and a seek back in it succeeds, but what it gives is made anew
// at each read: nothing read ahead goes back to it, and the next reader goes on from where the
// program stopped reading.
TEST(proc_input, is_given_nothing_back)
{
    std::ifstream status("/proc/self/status");
    std::string first;
    std::getline(status, first);
    ASSERT_FALSE(first.empty());
    run_options options;
    options.input = input_kind::named;
    options.path = "/proc/self/status";
    const run_result r = run_program(program_path("ownlength"), "", options);
    EXPECT_EQ(r.out, length_output(first));
    EXPECT_GT(r.consumed, static_cast<off_t>(first.size() + 1)) << "what was read ahead went back to /proc";
}

// A file of more than one line on a mounted pseudo file system of the type: cgroup.procs lists a
// process a line, tracefs' README is long, and sysfs' uevent files hold a setting a line; nullptr
// for another type.
const char* pseudo_file(const std::string& type)
{
    if (type == "tracefs") {
        return "/README";
    }
    if (type == "sysfs") {
        return "/class/net/lo/uevent";
    }
    return type.starts_with("cgroup") ? "/cgroup.procs" : nullptr;
}

// For each of cgroup v1, cgroup v2, tracefs and sysfs that this machine has mounted, one of its
// files of more than one line.
std::vector<std::string> pseudo_files()
{
    std::vector<std::string> found;
    std::vector<std::string> types;
    std::ifstream mounts("/proc/self/mounts");
    std::string device;
    std::string place;
    std::string type;
    std::string rest;
    while (mounts >> device >> place >> type && std::getline(mounts, rest)) {
        const char* const name = pseudo_file(type);
        if (name == nullptr || std::find(types.begin(), types.end(), type) != types.end()) {
            continue;
        }
        std::ifstream file(place + name);
        std::string line;
        int lines = 0;
        while (lines < 2 && std::getline(file, line)) {
            ++lines;
        }
        if (lines == 2) {
            found.push_back(place + name);
            types.push_back(type);
        }
    }
    return found;
}

// cgroup's, tracefs' and sysfs' files are made anew at each read, as /proc's are, on file systems
// of their own: the program's first line is all the next reader misses, and what was read past it
// is not given back either.
TEST(pseudo_input, is_given_nothing_back)
{
    const std::vector<std::string> paths = pseudo_files();
    if (paths.empty()) {
        GTEST_SKIP() << "no file of cgroup, tracefs or sysfs here with more than one line";
    }
    for (const std::string& path : paths) {
        run_options options;
        options.input = input_kind::named;
        options.path = path;
        const run_result r = run_program(program_path("ownlength"), "", options);
        // The length of the first line, as the program read it.
        const std::string said = "hossza: ";
        const std::size_t at = r.out.find(said);
        ASSERT_NE(at, std::string::npos) << path << ": " << r.out;
        const off_t first = std::stoll(r.out.substr(at + said.size()));
        EXPECT_GT(r.consumed, first + 1) << "what was read ahead went back to " << path;
    }
}

// Well past the first block that any reader takes from a file.
constexpr std::size_t far = 200'000;
// An earlier reader's share that ends at no block edge.
constexpr off_t odd_start = 4099;

// Past what a signed 32-bit file offset reaches: a 32-bit program must still know the file for
// one and give back what it read ahead.
constexpr off_t past_2_gib = off_t{3} << 30;

// Blanks that fill the first block read from odd_start on but for its last three bytes.
constexpr std::size_t block_but_3 = bemenetmeret - 3;

// A line whose numbers sit across the end of the first block read from odd_start on.
std::string numbers_across_a_block(std::string_view numbers)
{
    return std::string(block_but_3, ' ') + std::string(numbers);
}

// A file that ends a few bytes after what a program takes: what it read ahead is those bytes
// alone, down to one, and all of them go back.
std::vector<shared_input> short_tails()
{
    std::vector<shared_input> cases;
    for (const std::size_t after : {std::size_t{1}, std::size_t{2}, std::size_t{4095}}) {
        for (shared_input c : {shared_input{"backwards", "one line", "alma\n", 5},
                               shared_input{"heaplist", "the line of the last element", "2\n5 6 7\n", 8},
                               shared_input{"meanfour", "the line of the last answer", "1 2\n3 4\n", 8},
                               shared_input{"halfsteps", "the line that ends the wait", "ok\n", 3}}) {
            c.after = after;
            cases.push_back(c);
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(short_tails, shared_inputs, testing::ValuesIn(short_tails()));

INSTANTIATE_TEST_SUITE_P(
    all_programs,
    shared_inputs,
    testing::Values(
        shared_input{"backwards", "one line", "alma\n", 5},
        shared_input{"ownlength", "one line", "alma\n", 5},
        shared_input{"liblength", "an over-long line", std::string(1000, 'x') + "\n", 1001},
        shared_input{"backwards", "a line past the first block", std::string(far, 'x') + "\n", far + 1},
        shared_input{"backwards", "after an earlier reader", "alma\n", 5, odd_start},
        shared_input{"backwards",
                     "a line past the first block, after an earlier reader",
                     std::string(far, 'x') + "\n",
                     far + 1,
                     odd_start},
        shared_input{"heaplist", "through the line of the last element", "2\n5 6 7\n", 8},
        shared_input{"heaplist", "a refused count and its line", "-1 5\n", 5},
        shared_input{"heaplist", "a failed element and its line", "3\n5 x 7\n", 8},
        shared_input{"heaplist", "elements past the first block", "2\n" + std::string(far, ' ') + "5 6\n", far + 6},
        shared_input{"heaplist", "after an earlier reader", "2\n5 6 7\n", 8, odd_start},
        shared_input{"meanfour", "through the line of the last answer", "1 2\n3 4\n", 8},
        shared_input{"meanfour", "a rest of the line with bytes of every value", "1 2 3 4 \xff\x80\xfe\n", 12},
        shared_input{"heaplist", "a rest of the line with bytes of every value", "1 5 \xff\xff\n", 7},
        shared_input{"meanfour",
                     "a block refilled inside the last line, after an earlier reader",
                     numbers_across_a_block("1 2 3 4 tail\n"),
                     block_but_3 + 13,
                     odd_start},
        shared_input{"meanfour",
                     "a block refilled inside a number, after an earlier reader",
                     numbers_across_a_block("12345 2 3 4\n"),
                     block_but_3 + 12,
                     odd_start},
        shared_input{"backwards", "a line past 2 GiB into the file", "alma\n", 5, 0, past_2_gib},
        shared_input{"heaplist", "numbers past 2 GiB into the file", "1 5\n", 4, odd_start, past_2_gib},
        shared_input{"halfsteps", "the line that ends the wait", "ok\n", 3},
        shared_input{"halfsteps", "a long line that ends the wait", std::string(far, 'o') + "\n", far + 1, odd_start}));

}  // namespace
