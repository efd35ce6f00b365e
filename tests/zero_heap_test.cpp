// heaplist on heaps of their own, preloaded: one that gives nothing for zero bytes, where a count
// of 0 still asks for no element, prompts for none and ends with 0; and one that gives no block
// past a GiB, where a count whose four bytes an element would wrap a 32-bit size is refused.

#include <gtest/gtest.h>

#include <string>

#include "expected.h"
#include "run_program.h"

namespace {

TEST(heaplist, a_count_of_0_on_a_heap_that_gives_nothing_for_nothing)
{
    if (under_valgrind()) {
        GTEST_SKIP() << "memcheck brings a heap of its own";
    }
    const preload heap(HATPROG_ZERO_CALLOC);
    run_options options;
    options.environment = {heap.setting()};
    for (const char* input : {"0\n", "0 5\n"}) {
        const run_result r = run_program(program_path("heaplist"), input, options);
        EXPECT_EQ(r.status, 0) << "input: " << escaped(input);
        EXPECT_EQ(r.out, heaplist_output(0)) << "input: " << escaped(input);
    }
}

TEST(heaplist, a_list_past_what_the_heap_gives_is_refused)
{
    if (under_valgrind()) {
        GTEST_SKIP() << "memcheck brings a heap of its own";
    }
    const preload heap(HATPROG_SMALL_HEAP);
    run_options options;
    options.environment = {heap.setting()};
    // A program that asked for too little prompts on, without waiting: it is stopped early.
    options.awaited = count_prompt.size() + 1;
    // The bytes of 2^30 + 1 elements wrap to 4 in 32 bits, in a size or an int; those of 2^30
    // elements to none, and of the largest count to 4 short of 4 GiB; 2^28 + 1 elements are a
    // GiB and 4 bytes, whose count alone fits.
    for (const char* input : {"1073741825\n5\n", "1073741824\n5\n", "2147483647\n5\n", "268435457\n5\n"}) {
        const run_result r = run_program(program_path("heaplist"), input, options);
        EXPECT_EQ(r.status, 1) << "input: " << escaped(input);
        EXPECT_EQ(r.out, count_prompt) << "input: " << escaped(input);
    }
    const run_result r = run_program(program_path("heaplist"), "3\n5 6 7\n", options);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, heaplist_output(3));
}

}  // namespace
