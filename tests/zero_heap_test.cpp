// heaplist on a heap that gives nothing for zero bytes: a count of 0 still asks for no element,
// prompts for none and ends with 0.

#include <gtest/gtest.h>

#include "expected.h"
#include "run_program.h"

namespace {

TEST(heaplist, a_count_of_0_on_a_heap_that_gives_nothing_for_nothing)
{
    if (under_valgrind()) {
        GTEST_SKIP() << "memcheck brings a heap of its own";
    }
    run_options options;
    options.environment = {"LD_PRELOAD=" HATPROG_ZERO_CALLOC};
    for (const char* input : {"0\n", "0 5\n"}) {
        const run_result r = run_program(program_path("heaplist"), input, options);
        EXPECT_EQ(r.status, 0) << "input: " << escaped(input);
        EXPECT_EQ(r.out, heaplist_output(0)) << "input: " << escaped(input);
    }
}

}  // namespace
