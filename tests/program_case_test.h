#pragma once

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "expected.h"
#include "run_program.h"

// Runs a program_case and compares the whole output byte for byte and the exact status.
inline void expect_run(const program_case& c, const run_options& options = {})
{
    const run_result r = run_program(program_path(c.program), c.input, options);
    EXPECT_EQ(r.status, c.status) << c << "\n  input: " << excerpt(c.input, 0);
    EXPECT_TRUE(r.out == c.out) << c << "\n  input: " << excerpt(c.input, 0) << "\n  " << difference(c.out, r.out);
}

// A case run with its input in a file or in a pipe, all at once or in pieces.
using program_run = std::tuple<program_case, input_kind>;

inline void expect_run(const program_run& run)
{
    run_options options;
    options.input = std::get<1>(run);
    expect_run(std::get<0>(run), options);
}

// Every case, with its input in a file, in a pipe, and in a pipe that brings it in odd pieces.
inline auto from_file_and_pipes(const std::vector<program_case>& cases)
{
    return testing::Combine(testing::ValuesIn(cases),
                            testing::Values(input_kind::bytes, input_kind::pipe, input_kind::pieces));
}
