// The programs under tight limits of address space and stack: the list takes what its elements
// need and no more, and the text line programs read and throw away a line of any length with no
// memory beyond what they start with.

#include <gtest/gtest.h>

#include <string>

#include "expected.h"
#include "run_program.h"

namespace {

constexpr rlim_t page = 4096;
constexpr rlim_t mib = rlim_t{1} << 20;
// How much the address space of one run differs from the next, as the stack's start is placed
// at random: far less than any block of the input's size.
constexpr rlim_t wobble = 16 * page;

// The smallest address-space limit, to a page, under which program ends with status on input.
rlim_t least_address_space(const char* program, const std::string& input, int status, rlim_t stack = RLIM_INFINITY)
{
    rlim_t low = 16 * page;   // too little for any program, as address_space_limit_holds() saw
    rlim_t high = 256 * mib;  // enough
    run_options options;
    options.stack = stack;
    while (high - low > page) {
        options.address_space = (low + (high - low) / 2) / page * page;
        (run_program(program_path(program), input, options).status == status ? high : low) = options.address_space;
    }
    return high;
}

// Whether the programs can run under a tight address-space limit here, and it holds (an
// emulator may ignore it).
bool limits_apply()
{
#if defined(__SANITIZE_ADDRESS__)
    return false;
#else
    return !under_valgrind() && address_space_limit_holds();
#endif
}

TEST(limits, the_list_takes_four_bytes_an_element)
{
    if (!limits_apply()) {
        GTEST_SKIP() << "no tight address-space limit here: the sanitizers, memcheck or an emulator";
    }
    const rlim_t least = least_address_space("heaplist", "0\n", 0);
    // 4 MiB of elements fit in 6 MiB more than the program needs; 8 MiB do not.
    constexpr std::int32_t elements = 1 << 20;
    run_options options;
    options.address_space = least + 6 * mib;
    const run_result fits = run_program(program_path("heaplist"), std::to_string(elements) + "\n", options);
    EXPECT_EQ(fits.status, 0) << "a list of " << elements << " elements did not fit";
    EXPECT_EQ(fits.out.size(), heaplist_output(elements).size());
    const run_result refused = run_program(program_path("heaplist"), std::to_string(2 * elements) + "\n", options);
    EXPECT_EQ(refused.status, 1) << "a list of " << 2 * elements << " elements fitted";
    EXPECT_EQ(refused.out, count_prompt);
}

TEST(limits, a_line_of_any_length_needs_no_more_memory)
{
    if (!limits_apply()) {
        GTEST_SKIP() << "no tight address-space limit here: the sanitizers, memcheck or an emulator";
    }
    const std::string line = std::string(3'000'000, 'x') + "\n";
    const std::string kept(longest_text, 'x');
    for (const char* program : {"backwards", "ownlength", "liblength"}) {
        // A short line with enough after it that the program's first read fills its whole block.
        constexpr rlim_t stack = 1 * mib;
        const rlim_t least = least_address_space(program, "alma\n" + std::string(1 << 20, 'n'), 0, stack);
        run_options options;
        options.address_space = least + wobble;
        options.stack = stack;
        const run_result r = run_program(program_path(program), line + "next\n", options);
        EXPECT_EQ(r.status, 0) << program;
        EXPECT_EQ(r.out, std::string(program) == "backwards" ? backwards_output(kept) : length_output(kept)) << program;
        EXPECT_EQ(r.consumed, static_cast<off_t>(line.size())) << program;
    }
}

}  // namespace
