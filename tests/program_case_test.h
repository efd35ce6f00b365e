#pragma once

#include <gtest/gtest.h>

#include "expected.h"
#include "run_program.h"

// Runs a program_case and compares the whole output byte for byte and the exact status.
inline void expect_run(const program_case& c, const run_options& options = {})
{
    const run_result r = run_program(program_path(c.program), c.input, options);
    EXPECT_EQ(r.status, c.status) << c << "\n  input: " << escaped(c.input);
    EXPECT_EQ(r.out, c.out) << c << "\n  input:    " << escaped(c.input) << "\n  expected: " << escaped(c.out)
                            << "\n  actual:   " << escaped(r.out);
}
