#include "egesz.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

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

// Every case runs on a file and on a pipe fed all at once.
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
        EXPECT_FALSE(olvashato(*k)) << "a failed read must fail every later one";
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

// The fast path looks back at the eight bytes before a number's white space, so it starts only
// where that many of the block are used already: never within them of the block's start.
TEST(szavankentolvashato, starts_only_with_the_used_bytes_behind_it)
{
    const std::string list = "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20\n";
    byte_stream in(list);
    const auto k = std::make_unique<konzol>();
    megnyit(*k, in.fd());
    ASSERT_TRUE(betolt(*k));
    for (std::size_t used = 1; used < 12; ++used) {
        bevesz(*k, benez(*k).data() + 1);
        EXPECT_EQ(bevett(*k), used);
        EXPECT_EQ(szavankentolvashato(*k), used >= egeszbelso::elotte && list[used] == ' ') << "used " << used;
    }
}

TEST(egeszolvas, a_failure_is_final)
{
    // Short inputs, which the byte-by-byte parse reads, and inputs with the room behind them that
    // the fast path needs: a failure that used its digits leaves a number right after it.
    const std::string room = " 7 8 9 10 11 12 13 14 15 16\n";
    for (const std::string& input : {std::string("- 5 6"), std::string("x 5 6"), std::string("9999999999 5 6"),
                                     "- 5 6" + room, "9999999999 5 6" + room}) {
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

// The fast path against the byte-by-byte parse on the same bytes: white space of each kind before
// a token, junk of each kind right after it, and room behind both, as in a long list. Where the
// fast path takes a number it must end just where the byte-by-byte parse ends, with the same value;
// where it does not, it must leave everything as it was. fast says which it does, so that every
// way out of it is taken.
// The fast path looks at the eight bytes before the white space too: its tests put this line
// before their input.
const std::string line_before = "12345678\n";

// Two consoles on copies of the same input, one for each parse, each with its block read and the
// line before the input taken.
struct two_parses {
    explicit two_parses(const std::string& input)
        : by_word_in(line_before + input), by_byte_in(line_before + input)
    {
        megnyit(*by_word, by_word_in.fd());
        megnyit(*by_byte, by_byte_in.fd());
        std::int32_t first = 0;
        EXPECT_TRUE(betolt(*by_word) && betolt(*by_byte) && egeszbajtonkent(first, *by_word)
                    && egeszbajtonkent(first, *by_byte));
    }

    byte_stream by_word_in;
    byte_stream by_byte_in;
    std::unique_ptr<konzol> by_word = std::make_unique<konzol>();
    std::unique_ptr<konzol> by_byte = std::make_unique<konzol>();
};

struct word_case {
    const char* why;
    std::string token;
    bool fast;
};

std::ostream& operator<<(std::ostream& os, const word_case& c)
{
    return os << c.why;
}

class egeszszavankent_test : public testing::TestWithParam<word_case> {};

TEST_P(egeszszavankent_test, agrees_with_the_byte_by_byte_parse)
{
    const word_case& c = GetParam();
    for (const char* const white : {"", " ", "\t", "\n", "\v", "\f", "\r", "\r\n", "   \n\t"}) {
        for (const std::string& junk :
             std::initializer_list<std::string>{" ", "\n", "x", ".5", "-3", "+", std::string(1, '\0'), "\b", "\xff"}) {
            const std::string input =
                std::string(white).append(c.token).append(junk).append(" 5 6 7 8 9 10 11 12 13\n");
            const std::string shown = excerpt(input, 0);
            two_parses both(input);
            konzol* const by_word = both.by_word.get();
            konzol* const by_byte = both.by_byte.get();
            std::int32_t word_value = untouched;
            std::int32_t byte_value = untouched;
            const std::size_t before = benez(*by_word).size();
            const bool taken = egeszszavankent(word_value, *by_word);
            const bool read = egeszbajtonkent(byte_value, *by_byte);
            // It takes a number that white space ends, and leaves the rest to the byte-by-byte parse.
            EXPECT_EQ(taken, c.fast && (junk == " " || junk == "\n")) << shown;
            if (taken) {
                EXPECT_TRUE(read) << shown;
                EXPECT_EQ(word_value, byte_value) << shown;
                EXPECT_EQ(benez(*by_word).size(), benez(*by_byte).size()) << shown;
                // Both stopped inside the line: the end reads its rest alike.
                befejez(*by_word);
                befejez(*by_byte);
                EXPECT_EQ(unread(*by_word, both.by_word_in), unread(*by_byte, both.by_byte_in)) << shown;
            } else {
                EXPECT_EQ(word_value, untouched) << shown;
                EXPECT_EQ(benez(*by_word).size(), before) << shown;
                EXPECT_TRUE(olvashato(*by_word)) << shown;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    tokens,
    egeszszavankent_test,
    testing::Values(word_case{"one digit", "7", true},
                    word_case{"two digits", "42", true},
                    word_case{"seven digits", "1234567", true},
                    word_case{"eight digits: the first word is all digits", "12345678", true},
                    word_case{"nine digits", "123456789", true},
                    word_case{"ten digits", "1234567890", true},
                    word_case{"one digit and a sign", "-7", true},
                    word_case{"eight digits and a sign", "+12345678", true},
                    word_case{"nine digits and a sign", "-123456789", true},
                    word_case{"ten digits and a sign", "-1234567890", true},
                    word_case{"a plus sign", "+5", true},
                    word_case{"minus zero", "-0", true},
                    word_case{"the upper bound", "2147483647", true},
                    word_case{"the lower bound", "-2147483648", true},
                    word_case{"ten digits, mostly leading zeros", "0000000005", true},
                    word_case{"one past the upper bound", "2147483648", false},
                    word_case{"one past the lower bound", "-2147483649", false},
                    word_case{"ten nines", "9999999999", false},
                    word_case{"eleven digits, one of them a leading zero", "02147483647", false},
                    word_case{"eleven digits", "12345678901", false},
                    word_case{"eleven digits and a sign", "-00000000005", false},
                    word_case{"twenty digits", "00000000000000000001", false},
                    word_case{"twenty digits and a sign", "+00000000000000000001", false},
                    word_case{"what 64 bits wrap to one", "18446744073709551617", false},
                    word_case{"a lone sign", "-", false},
                    word_case{"plus and minus", "+-5", false},
                    word_case{"not a number", "x", false}));

// Every byte value, before a digit and after one, through both parses, with the room behind that
// the fast path needs: what each takes is what "%d" takes, white space being isspace's six and
// digits '0' to '9' alone, and the fast path takes every number here that it may.
TEST(egeszolvas, every_byte_value_before_and_after_a_digit)
{
    // Room for the fast path after the number.
    const std::string room = " 7 8 9 10 11 12 13 14 15 16\n";
    const auto white = [](int b) { return b == ' ' || (b >= '\t' && b <= '\r'); };
    const auto digit = [](int b) { return b >= '0' && b <= '9'; };
    for (int b = 0; b < 256; ++b) {
        const char byte = static_cast<char>(b);
        for (const bool before : {true, false}) {
            const std::string answer = std::string{before ? byte : '5', before ? '5' : byte}.append(room);
            bool read = true;
            std::int32_t value = 5;
            std::size_t rest = room.size();
            if (digit(b)) {
                value = before ? (b - '0') * 10 + 5 : 50 + (b - '0');
            } else if (before && b == '-') {
                value = -5;
            } else if (before && !white(b) && b != '+') {
                read = false;
                value = untouched;
                rest = answer.size();
            } else if (!before) {
                rest = room.size() + 1;
            }
            // The fast path takes a number that white space ends, and leaves the rest alone.
            const bool taken = read && (before || white(b) || digit(b));
            const std::string shown = excerpt(answer, 0);
            two_parses both(answer);
            konzol* const by_word = both.by_word.get();
            konzol* const by_byte = both.by_byte.get();
            std::int32_t word_value = untouched;
            std::int32_t byte_value = untouched;
            EXPECT_EQ(egeszszavankent(word_value, *by_word), taken) << shown;
            EXPECT_EQ(word_value, taken ? value : untouched) << shown;
            EXPECT_EQ(benez(*by_word).size(), taken ? rest : answer.size() + 1) << shown;
            EXPECT_EQ(egeszbajtonkent(byte_value, *by_byte), read) << shown;
            EXPECT_EQ(byte_value, value) << shown;
            EXPECT_EQ(benez(*by_byte).size(), rest) << shown;
        }
    }
}

// From a file the blocks end at every multiple of bemenetmeret: a number that starts 0 to 15
// bytes before the end, or runs across it, is read byte by byte there, and the numbers before it
// up to the last that the fast path could take.
TEST(egeszolvas, reads_numbers_at_every_place_of_a_blocks_end)
{
    struct token {
        const char* digits;
        std::int32_t value;
    };
    for (const token t : {token{"1234567890", 1234567890}, token{"-2147483648", -2147483647 - 1}, token{"7", 7}}) {
        for (std::size_t before_end = 0; before_end <= 15; ++before_end) {
            // Twos and blanks up to where the token starts.
            const std::size_t start = bemenetmeret - before_end;
            std::string input;
            while (input.size() + 2 <= start) {
                input += "2 ";
            }
            input.resize(start, ' ');
            const auto twos = static_cast<std::size_t>(std::count(input.begin(), input.end(), '2'));
            input += std::string(t.digits) + " 42\n";
            byte_stream in(input);
            const auto k = std::make_unique<konzol>();
            megnyit(*k, in.fd());
            std::int32_t cel = 0;
            std::size_t read_twos = 0;
            while (read_twos < twos && egeszolvas(cel, *k) && cel == 2) {
                ++read_twos;
            }
            EXPECT_EQ(read_twos, twos) << t.digits << ", " << before_end << " bytes before the end";
            EXPECT_TRUE(egeszolvas(cel, *k) && cel == t.value) << t.digits << ", " << before_end;
            EXPECT_TRUE(egeszolvas(cel, *k) && cel == 42) << t.digits << ", " << before_end;
            EXPECT_FALSE(egeszolvas(cel, *k));
        }
    }
}

// A number whose digits run to the block's very end and on into the next: its blanks and digits
// fill the last bytes that the fast path may look at, and what lies past them is not read yet,
// so it must not be taken as ended there.
TEST(egeszolvas, a_number_at_the_blocks_end_goes_on_into_the_next)
{
    constexpr std::size_t last = 17;
    struct tail {
        const char* bytes;                  // the block's last bytes, 5 and more following them
        std::optional<std::int32_t> value;  // nothing when the read fails
    };
    for (const tail t : {tail{"      -1234567890", std::nullopt},
                         tail{"       1234567890", std::nullopt},
                         tail{"       -123456789", -1234567895},
                         tail{" 0000000001234567", 12345675}}) {
        ASSERT_EQ(std::string(t.bytes).size(), last);
        const std::string input = std::string(bemenetmeret - last - 1, ' ') + "2" + t.bytes + "5 7\n";
        byte_stream in(input);
        const auto k = std::make_unique<konzol>();
        megnyit(*k, in.fd());
        std::int32_t cel = 0;
        ASSERT_TRUE(egeszolvas(cel, *k) && cel == 2) << t.bytes;
        cel = untouched;
        EXPECT_EQ(egeszolvas(cel, *k), t.value.has_value()) << t.bytes;
        EXPECT_EQ(cel, t.value.value_or(untouched)) << t.bytes << ": taken before the rest of its digits";
    }
}

// A list of numbers of every length whose first read ends at every place of it, over the bytes
// that the block held before (white space and digits, as the test's read leaves them): each number
// is taken whole, its digits after the read's end too, and none is ended by what lies past it.
TEST(egeszolvas, reads_a_list_whose_read_ends_anywhere)
{
    const std::vector<std::int32_t> values = {1,        -22,       333,        +4444,      55555,       -666666,
                                              7777777,  88888888,  -999999999, 1234567890, -2147483647 - 1,
                                              2147483647, 0,        12,         7,          -3};
    // Runs of white space of several lengths before them, so that the word parse has room for
    // numbers that end at the read's end.
    std::string list = "0000000000";
    for (std::size_t i = 0; i < values.size(); ++i) {
        list.append(1 + i * 7 % 20, i % 3 == 0 ? '\t' : ' ');
        list += std::to_string(values[i]);
    }
    list += "                    5\n";
    for (std::size_t end = 1; end < list.size(); ++end) {
        const byte_stream in(input_kind::messages, {list.substr(0, end), list.substr(end)});
        const auto k = std::make_unique<konzol>();
        megnyit(*k, in.fd());
        std::int32_t cel = untouched;
        ASSERT_TRUE(egeszolvas(cel, *k) && cel == 0) << "the first read ends after " << end << " bytes";
        for (const std::int32_t v : values) {
            ASSERT_TRUE(egeszolvas(cel, *k)) << v << ", the first read ending after " << end << " bytes";
            ASSERT_EQ(cel, v) << "the first read ends after " << end << " bytes: " << excerpt(list, end);
        }
        EXPECT_TRUE(egeszolvas(cel, *k) && cel == 5) << "the first read ends after " << end << " bytes";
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
