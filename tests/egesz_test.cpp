#include "egesz.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "run_program.h"
#include "stream.h"
#include "unread.h"

namespace {

constexpr std::int32_t untouched = 12345;

struct integer_case {
    const char* why;
    std::string input;
    std::optional<std::int32_t> value;  // nothing when the read fails
    std::string rest;                   // what the stream still holds afterwards
};

std::ostream& operator<<(std::ostream& os, const integer_case& c)
{
    return os << c.why;
}

// Every case runs on a file, read in blocks, and on a pipe, read a byte at a time.
class egeszolvas_test : public testing::TestWithParam<std::tuple<integer_case, input_kind>> {};

TEST_P(egeszolvas_test, reads_like_percent_d_within_32_bits)
{
    const integer_case& c = std::get<0>(GetParam());
    byte_stream in(c.input, std::get<1>(GetParam()));
    std::int32_t cel = untouched;
    const auto k = std::make_unique<konzol>();
    megnyit(*k, in.fd());
    const bool kesz = egeszolvas(cel, *k);
    EXPECT_EQ(kesz, c.value.has_value()) << "input: " << excerpt(c.input, 0);
    if (!kesz) {
        EXPECT_NE(k->allapot, bemenetallapot::olvashato) << "a failed read must fail every later one";
    }
    EXPECT_EQ(cel, c.value.value_or(untouched)) << "input: " << excerpt(c.input, 0);
    EXPECT_EQ(unread(*k, in), c.rest) << "input: " << excerpt(c.input, 0);
}

std::string digits(std::size_t n)
{
    return std::string(n, '9');
}

INSTANTIATE_TEST_SUITE_P(
    cases,
    egeszolvas_test,
    testing::Combine(
        testing::Values(
            integer_case{"a plain number leaves its line end", "42\n", 42, "\n"},
            integer_case{"every white space kind is skipped", " \t\n\v\f\r7 ", 7, " "},
            integer_case{"plus sign", "+5", 5, ""},
            integer_case{"minus sign", "-5x", -5, "x"},
            integer_case{"leading zeros", "007", 7, ""},
            integer_case{"a first digit of 9", "987 1", 987, " 1"},
            integer_case{"nines up to the bound", "-999999999", -999999999, ""},
            integer_case{"minus zero", "-0", 0, ""},
            integer_case{"the upper bound", "2147483647", 2147483647, ""},
            integer_case{"the lower bound", "-2147483648", -2147483647 - 1, ""},
            integer_case{"one past the upper bound", "2147483648 1", std::nullopt, " 1"},
            integer_case{"one past the lower bound", "-2147483649 1", std::nullopt, " 1"},
            // A bound followed by one more digit: the value must not stop growing at the bound.
            integer_case{"the lower bound and one digit more", "-21474836480 1", std::nullopt, " 1"},
            integer_case{"the upper bound's digits and one more", "21474836470 1", std::nullopt, " 1"},
            integer_case{"what plain %d wraps to a negative", "3000000000", std::nullopt, ""},
            integer_case{"what plain %d wraps to zero", "4294967296", std::nullopt, ""},
            // Twenty digits and more: a value that is not held at the bound wraps in 64 bits too.
            integer_case{"what 64 bits wrap to one", "18446744073709551617 1", std::nullopt, " 1"},
            integer_case{"what 64 bits wrap to a negative", "-18446744073709551615", std::nullopt, ""},
            integer_case{"many leading zeros still fit", std::string(100, '0') + "2147483647", 2147483647, ""},
            integer_case{"a very long run of digits is consumed and fails", digits(100'000) + "\n", std::nullopt, "\n"},
            integer_case{"junk after digits stays", "5abc", 5, "abc"},
            integer_case{"a number across the end of a block read from a file",
                         std::string(bemenetmeret - 2, ' ') + "12345 6",
                         12345,
                         " 6"},
            integer_case{"hexadecimal is a zero and junk", "0x10", 0, "x10"},
            integer_case{"a decimal fraction stops at the point", "1.5", 1, ".5"},
            integer_case{"not a number is left unread", "abc", std::nullopt, "abc"},
            integer_case{"a lone sign", "-", std::nullopt, ""},
            integer_case{"a sign and a blank", "- 5 6", std::nullopt, " 5 6"},
            integer_case{"a doubled sign", "--5", std::nullopt, "-5"},
            integer_case{"plus and minus", "+-5", std::nullopt, "-5"},
            integer_case{"end of input", "", std::nullopt, ""},
            integer_case{"only white space", " \n\n ", std::nullopt, ""},
            // isspace's six and no more: a backspace typed at a terminal is a byte like any other.
            integer_case{"a backspace is not white space", "\b5", std::nullopt, "\b5"},
            integer_case{"a backspace ends a number", "5\b6", 5, "\b6"},
            integer_case{"a zero byte is not white space",
                         std::string(1, '\0') + "5",
                         std::nullopt,
                         std::string(1, '\0') + "5"}),
        testing::Values(input_kind::bytes, input_kind::pipe)));

TEST(egeszolvas, takes_numbers_one_after_another)
{
    byte_stream in("1 -2\n+3\t4");
    const auto k = std::make_unique<konzol>();
    megnyit(*k, in.fd());
    std::int32_t cel = 0;
    for (const std::int32_t expected : {1, -2, 3, 4}) {
        ASSERT_TRUE(egeszolvas(cel, *k));
        EXPECT_EQ(cel, expected);
    }
    EXPECT_FALSE(egeszolvas(cel, *k));
    EXPECT_EQ(cel, 4);
}

TEST(egeszolvas, a_failure_is_final)
{
    for (const char* input : {"- 5 6", "x 5 6", "9999999999 5 6"}) {
        byte_stream in(input);
        const auto k = std::make_unique<konzol>();
        megnyit(*k, in.fd());
        std::int32_t cel = untouched;
        EXPECT_FALSE(egeszolvas(cel, *k)) << input;
        const std::string rest_after_failure = unread(*k, in);
        byte_stream again(input);
        const auto k_again = std::make_unique<konzol>();
        megnyit(*k_again, again.fd());
        egeszolvas(cel, *k_again);
        for (int i = 0; i < 3; ++i) {
            EXPECT_FALSE(egeszolvas(cel, *k_again)) << input;
        }
        EXPECT_EQ(cel, untouched) << input;
        EXPECT_EQ(unread(*k_again, again), rest_after_failure) << "a failed read must not consume input: " << input;
    }
}

// The end of a run reads the rest of the line that a read stopped inside, a failed one too, and
// nothing once a line was read to its end.
TEST(befejez, reads_the_rest_of_the_last_line)
{
    struct ending {
        const char* input;
        const char* rest;
    };
    for (const ending e : {ending{"5 tail of a line\nnext", "next"},
                           ending{"x tail\nnext", "next"},
                           ending{"5", ""},
                           ending{"5 tail", ""}}) {
        byte_stream in(e.input);
        const auto k = std::make_unique<konzol>();
        megnyit(*k, in.fd());
        std::int32_t cel = 0;
        egeszolvas(cel, *k);
        EXPECT_EQ(befejez(*k), 0) << e.input;
        EXPECT_EQ(unread(*k, in), e.rest) << e.input;
    }
}

}  // namespace
