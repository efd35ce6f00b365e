// A sanitizer build stops at its first finding instead of printing it and going on, so that no
// test passes over undefined behaviour.

#include <climits>

#include <gtest/gtest.h>

namespace {

// Added in a function of its own that the optimiser cannot see through.
[[gnu::noipa]] int plus_one(int n)
{
    return n + 1;
}

TEST(sanitizers, undefined_behaviour_ends_the_run)
{
    volatile int n = INT_MAX;
    EXPECT_DEATH(n = plus_one(n), "runtime error: signed integer overflow");
}

}  // namespace
