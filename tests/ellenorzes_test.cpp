// A checked container access that fails ends the program as libstdc++'s own handler does.

#include <csignal>

#include <gtest/gtest.h>

// NOLINTBEGIN(cert-dcl58-cpp,cert-dcl37-c,cert-dcl51-cpp,bugprone-reserved-identifier): the library's hook, by its own name
namespace std {
[[noreturn]] void __glibcxx_assert_fail(const char* file, int line, const char* function, const char* condition) noexcept;
}
// NOLINTEND(cert-dcl58-cpp,cert-dcl37-c,cert-dcl51-cpp,bugprone-reserved-identifier)

namespace {

TEST(ellenorzes, a_failed_check_aborts_with_the_library_message)
{
    EXPECT_EXIT(std::__glibcxx_assert_fail("f.cpp", 7, "int g()", "i < n"),
                testing::KilledBySignal(SIGABRT),
                "^f\\.cpp:7: int g\\(\\): Assertion 'i < n' failed\\.");
}

}  // namespace
