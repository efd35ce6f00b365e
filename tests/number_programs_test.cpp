#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "program_case_test.h"

namespace {

std::vector<program_case> number_cases()
{
    const std::string table = halfsteps_output();
    return {
        {"heaplist", "a count of 0 asks for nothing", "0\n", heaplist_output(0), 0},
        {"heaplist", "three elements", "3\n5\n6\n7\n", heaplist_output(3), 0},
        {"heaplist", "several numbers on one line", "3 5 6 7\n", heaplist_output(3), 0},
        {"heaplist", "leading plus and zeros on the count", "+002\n1\n2\n", heaplist_output(2), 0},
        {"heaplist", "a negative count is refused", "-1\n", heaplist_output(0), 1},
        {"heaplist", "the most negative count is refused", "-2147483648\n", heaplist_output(0), 1},
        {"heaplist", "a count that is not a number", "abc\n", heaplist_output(0), 1},
        {"heaplist", "a count past the 32-bit range", "4294967297\n1\n", heaplist_output(0), 1},
        {"heaplist", "end of input before the count", "", heaplist_output(0), 1},
        {"heaplist", "an element that fails: the remaining prompts follow", "3\n5 x 7\n", heaplist_output(3), 0},
        {"heaplist", "an element past the 32-bit range fails", "3\n3000000000 6 7\n", heaplist_output(3), 0},
        {"heaplist", "a sign alone fails and so does all after it", "3\n- 5 6\n", heaplist_output(3), 0},
        {"heaplist", "input that ends midway", "4\n1\n2", heaplist_output(4), 0},
        {"heaplist", "a count far beyond the answers", "100000\n", heaplist_output(100000), 0},

        {"meanfour", "the answers 1 to 4", "1\n2\n3\n4\n", meanfour_output("2.500000"), 0},
        {"meanfour", "the answers -1 to -4", "-1\n-2\n-3\n-4\n", meanfour_output("-2.500000"), 0},
        {"meanfour", "a quarter", "0 0 0 1", meanfour_output("0.250000"), 0},
        {"meanfour", "one and a quarter", "1 1 1 2", meanfour_output("1.250000"), 0},
        {"meanfour",
         "four times the largest",
         "2147483647 2147483647 2147483647 2147483647",
         meanfour_output("2147483647.000000"),
         0},
        {"meanfour",
         "four times the smallest",
         "-2147483648 -2147483648 -2147483648 -2147483648",
         meanfour_output("-2147483648.000000"),
         0},
        {"meanfour", "a failed answer and all after it count 0", "1\n2\nx\n4\n", meanfour_output("0.750000"), 0},
        {"meanfour", "an answer past the range fails", "3000000000 4 4 4", meanfour_output("0.000000"), 0},
        {"meanfour", "the lower bound and one digit more fails", "-21474836480 1 1 1", meanfour_output("0.000000"), 0},
        {"meanfour", "a sign alone fails and so does all after it", "- 5 6 7 8", meanfour_output("0.000000"), 0},
        // A failure that used its sign, with numbers enough behind it for the word-at-a-time
        // parse to have room for one.
        {"meanfour",
         "a failure stays final on a long line",
         "1 - 5 6 7 8 9 10 11 12 13 14 15 16\n",
         meanfour_output("0.250000"),
         0},
        {"meanfour", "the byte that ends a number starts the next", "1-1-1-1", meanfour_output("-0.500000"), 0},
        {"meanfour", "first digits of 9", "9 99 999 9999", meanfour_output("2776.500000"), 0},
        {"meanfour", "what 64 bits wrap to one fails", "18446744073709551617 1 1 1", meanfour_output("0.000000"), 0},
        {"meanfour",
         "bytes of every value in the rest of the last line",
         "1 2 3 4 \xff\x80\xfe\x01 tail\nnext\n",
         meanfour_output("2.500000"),
         0},
        {"meanfour", "input that ends midway", "5", meanfour_output("1.250000"), 0},
        {"meanfour", "no input at all", "", meanfour_output("0.000000"), 0},

        {"halfsteps", "end of input ends the wait", "", table, 0},
        {"halfsteps", "an empty line ends the wait", "\n", table, 0},
        {"halfsteps", "any line ends the wait", "abc\ndef\n", table, 0},
    };
}

class number_programs : public testing::TestWithParam<program_run> {};

TEST_P(number_programs, write_exactly_their_output)
{
    expect_run(GetParam());
}

INSTANTIATE_TEST_SUITE_P(table, number_programs, from_file_and_pipes(number_cases()));

// The prompts of heaplist from the next one on, made some thousands at a time to compare a long
// output as it arrives instead of holding all of it.
class prompts {
public:
    // Whether bytes are the next ones expected.
    bool follow(std::string_view bytes)
    {
        while (!bytes.empty()) {
            if (at_ == ahead_.size()) {
                make_more();
            }
            const std::size_t n = std::min(ahead_.size() - at_, bytes.size());
            if (bytes.substr(0, n) != std::string_view(ahead_).substr(at_, n)) {
                return false;
            }
            at_ += n;
            bytes.remove_prefix(n);
        }
        return true;
    }
    // How many whole prompts have been followed.
    std::int64_t done() const
    {
        return next_ - 1
               - static_cast<std::int64_t>(
                   std::count(ahead_.begin() + static_cast<std::ptrdiff_t>(at_), ahead_.end(), ':'));
    }

private:
    void make_more()
    {
        constexpr int batch = 4096;
        ahead_.clear();
        at_ = 0;
        std::array<char, 16> digits{};
        for (int i = 0; i < batch; ++i) {
            char* const end = std::to_chars(digits.begin(), digits.end(), next_++).ptr;
            ahead_.append("A(z) ").append(digits.begin(), end).append(". elem:");
        }
    }

    std::int64_t next_ = 1;
    std::string ahead_;
    std::size_t at_ = 0;
};

// A hundred million prompts, as a person would never type them: 1.3 GB of output, some seconds
// of an optimised native build, far more under a debug build, the sanitizers, memcheck or an
// emulator, where the prompt counter's own test covers the same digits. Optimised is what the
// compiler says of this binary, built with the programs' own flags (a build with no type and -O2
// defines no NDEBUG), and it follows the output as fast as the program writes it.
TEST(heaplist, numbers_a_hundred_million_prompts)
{
#if !defined(__OPTIMIZE__) || defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "a hundred million prompts only in an optimised build without the sanitizers";
#endif
    if (under_valgrind() || under_emulator()) {
        GTEST_SKIP() << "a hundred million prompts only at full speed, not under memcheck or an emulator";
    }
    constexpr std::int64_t count = 100'000'000;
    std::size_t head = 0;  // how much of the count prompt has come
    prompts rest;
    bool right = true;
    run_options options;
    options.timeout_ms = long_run_timeout_ms;
    options.on_output = [&](std::string_view bytes) {
        const std::size_t own = std::min(bytes.size(), count_prompt.size() - head);
        right = right && bytes.substr(0, own) == count_prompt.substr(head, own);
        head += own;
        right = right && rest.follow(bytes.substr(own));
    };
    const run_result r = run_program(program_path("heaplist"), std::to_string(count) + "\n", options);
    EXPECT_TRUE(right) << "wrong bytes after " << rest.done() << " prompts";
    EXPECT_EQ(rest.done(), count) << "the input ended after the count: every prompt follows without waiting";
    EXPECT_EQ(r.status, 0);
}

// Room for the program and its libraries, far too little for the list.
constexpr rlim_t small_address_space = rlim_t{256} << 20;

TEST(heaplist, ends_with_status_1_when_the_heap_refuses)
{
    if (under_valgrind()) {
        GTEST_SKIP() << "valgrind cannot run under an address-space limit";
    }
#if !defined(__SANITIZE_ADDRESS__)
    if (!address_space_limit_holds()) {
        GTEST_SKIP() << "the address-space limit does not hold here";
    }
#endif
    run_options limited;
#if defined(__SANITIZE_ADDRESS__)
    // AddressSanitizer reserves more address space than any such limit; its allocator is told
    // to refuse large blocks instead, and to refuse them with a null pointer.
    const char* inherited = std::getenv("ASAN_OPTIONS");
    const std::string saved = inherited != nullptr ? inherited : "";
    ::setenv("ASAN_OPTIONS", (saved + ":allocator_may_return_null=1:max_allocation_size_mb=256").c_str(), 1);
#else
    limited.address_space = small_address_space;
#endif
    for (const char* count : {"2147483647\n1\n", "100000000\n1\n"}) {
        expect_run({"heaplist", "a count the limit cannot hold", count, heaplist_output(0), 1}, limited);
    }
#if defined(__SANITIZE_ADDRESS__)
    ::setenv("ASAN_OPTIONS", saved.c_str(), 1);
#endif
}

}  // namespace

namespace {

// Answers of every width and sign, one or more white space bytes apart, many blocks of them: the
// answers a block holds whole are read in runs, the prompts of ten written ahead, and a run stops
// at a block's end, at white space of more than one byte and at an answer that fails.
std::string long_list(std::int32_t count, std::int32_t fails_at)
{
    constexpr std::array<const char*, 4> white = {"\n", " ", "\r\n", "\t "};
    std::string input = std::to_string(count) + "\n";
    std::int64_t value = -2147483648LL;
    for (std::int32_t i = 0; i < count; ++i) {
        input += i == fails_at ? std::string("12x") : std::to_string(value % (std::int64_t{1} << (i % 32)));
        input += white[static_cast<std::size_t>(i / 7 % 13 == 0 ? i % 4 : 0)];
        value += 2654435761LL;
        value = value > 2147483647 ? value - 4294967296LL : value;
    }
    return input;
}

}  // namespace

TEST(heaplist, asks_for_every_element_of_a_long_list)
{
    for (const std::int32_t fails_at : {-1, 54321}) {
        constexpr std::int32_t count = 60'000;
        const run_result r = run_program(program_path("heaplist"), long_list(count, fails_at));
        EXPECT_EQ(r.out, heaplist_output(count)) << "the answer at " << fails_at << " fails";
        EXPECT_EQ(r.status, 0);
    }
}
