// The programs on a stack left dirty before main: a value that an answer did not set is still
// the 0 it starts as, whatever the stack held.

#include <gtest/gtest.h>

#include <string>

#include "expected.h"
#include "program_case_test.h"
#include "run_program.h"

namespace {

TEST(dirty_stack, values_no_answer_set_are_0)
{
    if (under_valgrind()) {
        GTEST_SKIP() << "memcheck tells an unset value by itself";
    }
    const preload stack(HATPROG_DIRTY_STACK);
    run_options options;
    options.environment = {stack.setting()};
    for (const program_case& c :
         {program_case{"meanfour", "a failed answer and all after it", "1 x\n", meanfour_output("0.250000"), 0},
          program_case{"meanfour", "no input at all", "", meanfour_output("0.000000"), 0},
          program_case{"heaplist", "a count that is not a number", "x\n", heaplist_output(0), 1},
          program_case{"backwards", "an empty line", "\n", backwards_output(""), 0},
          program_case{"ownlength", "no input at all", "", length_output(""), 0}}) {
        expect_run(c, options);
    }
}

}  // namespace
