// A sanitizer build stops at its first finding instead of printing it and going on, so that no
// test passes over undefined behaviour.

#include <climits>

#include <gtest/gtest.h>

namespace {

TEST(sanitizers, undefined_behaviour_ends_the_run)
{
    // Volatile, so that the compiler cannot see the overflow coming and leave it out.
    volatile int n = INT_MAX;
    volatile int one = 1;
    EXPECT_DEATH(n = n + one, "runtime error: signed integer overflow");
}

}  // namespace
