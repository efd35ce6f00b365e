#include "textline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <tuple>

#include <fcntl.h>

#include "run_program.h"
#include "stream.h"
#include "unread.h"

namespace {

struct line_case {
    const char* why;
    std::string input;
    std::string text;  // what the buffer holds up to its first zero byte
    std::string rest;  // what the stream still holds afterwards
};

// GoogleTest prints a parameter through this operator, so a failure names the case by its reason.
std::ostream& operator<<(std::ostream& os, const line_case& c)
{
    return os << c.why;
}

std::string bytes(std::size_t n, char c = 'x')
{
    return std::string(n, c);
}

// 500 - 1 = 499: one byte of the buffer goes to the terminating zero.
constexpr std::size_t kept = szovegmeret - 1;

// Every case runs on a file, read in blocks and given back what was read past the line, and on a
// pipe, read in whatever pieces it brings.
class beolvas_test : public testing::TestWithParam<std::tuple<line_case, input_kind>> {};

TEST_P(beolvas_test, reads_one_line)
{
    const line_case& c = std::get<0>(GetParam());
    byte_stream in(c.input, std::get<1>(GetParam()));
    std::array<char, szovegmeret> szoveg{};
    szoveg.fill('#');
    const auto k = std::make_unique<konzol>();
    megnyit(*k, in.fd());
    beolvas(szoveg, *k);
    EXPECT_EQ(std::string(szoveg.data()), c.text) << "input: " << excerpt(c.input, 0);
    // The end of the run reads the rest of an over-long line, from a pipe as far as the pipe holds
    // it: of a line longer than a pipe takes at once, the writer may still have the rest.
    befejez(*k);
    const std::string left = unread(*k, in);
    if (std::get<1>(GetParam()) == input_kind::pipe
        && c.input.size() > static_cast<std::size_t>(::fcntl(in.fd(), F_GETPIPE_SZ))) {
        EXPECT_TRUE(c.input.ends_with(left) && left.ends_with(c.rest) && left.size() <= c.input.size() - kept)
            << left.size() << " bytes left of " << excerpt(c.input, 0);
    } else {
        EXPECT_EQ(left, c.rest) << "input: " << excerpt(c.input, 0);
    }
    EXPECT_EQ(hossz(szoveg.data()), static_cast<std::int32_t>(c.text.size()));
}

// Lengths around 499 take different paths. With 498 bytes the line end is the 499th byte searched,
// and beolvas consumes it. With 499 the text is full before the line end is seen, so befejez
// consumes it; with 500 befejez drops "x\n". In all three "z" stays unread.
INSTANTIATE_TEST_SUITE_P(
    cases,
    beolvas_test,
    testing::Combine(
        testing::Values(
            line_case{"end of input before any byte leaves the empty text", "", "", ""},
            line_case{"an empty line", "\n", "", ""},
            line_case{"only the first line is read", "alma\nkorte\n", "alma", "korte\n"},
            line_case{"no line end before the end of input", "alma", "alma", ""},
            line_case{"a carriage return is an ordinary byte", "abc\r\n", "abc\r", ""},
            line_case{"a zero byte ends the text, the line is still read to its end",
                      std::string("ab\0cd\nnext", 10),
                      "ab",
                      "next"},
            line_case{"a zero byte first", std::string("\0abc\n", 5), "", ""},
            line_case{"bytes of any value", "\xc3\xa1\xff\x01\n", "\xc3\xa1\xff\x01", ""},
            line_case{"498 bytes", bytes(498) + "\nz", bytes(498), "z"},
            line_case{"499 bytes fit", bytes(499) + "\nz", bytes(499), "z"},
            line_case{"499 bytes at the end of input", bytes(499), bytes(499), ""},
            line_case{"500 bytes are cut to 499", bytes(500) + "\nz", bytes(499), "z"},
            line_case{"501 bytes are cut to 499", bytes(501) + "\nz", bytes(499), "z"},
            line_case{"an over-long line that ends the input", bytes(1000), bytes(499), ""},
            line_case{"the rest of an over-long line holds zero bytes and carriage returns",
                      bytes(499) + std::string("\0\r\0", 3) + "\nz",
                      bytes(499),
                      "z"},
            line_case{"a line end that is the last byte of the first block",
                      bytes(bemenetmeret - 1) + "\nz",
                      bytes(kept),
                      "z"},
            line_case{
                "a line end that is the first byte of the second block", bytes(bemenetmeret) + "\nz", bytes(kept), "z"},
            line_case{"a line end past many blocks and chunks", bytes(5'000'000) + "\nz", bytes(kept), "z"}),
        testing::Values(input_kind::bytes, input_kind::pipe)));

TEST(beolvas, never_writes_past_the_buffer)
{
    // Eight guard bytes follow the 500 that beolvas is given.
    std::array<char, szovegmeret + 8> tarolo{};
    tarolo.fill('#');
    byte_stream in(bytes(10'000) + "\n");
    const auto k = std::make_unique<konzol>();
    megnyit(*k, in.fd());
    beolvas(std::span<char, szovegmeret>(tarolo.data(), szovegmeret), *k);
    // The cut line fills indexes 0 to 498, so the terminator lands on the buffer's last byte, 499.
    EXPECT_EQ(tarolo[szovegmeret - 1], '\0');
    EXPECT_TRUE(std::all_of(tarolo.begin() + szovegmeret, tarolo.end(), [](char c) { return c == '#'; }));
}

TEST(hossz, counts_bytes_before_the_first_zero)
{
    EXPECT_EQ(hossz(""), 0);
    EXPECT_EQ(hossz("a"), 1);
    EXPECT_EQ(hossz("\xc3\xa1"), 2);  // a letter of two bytes counts 2
    EXPECT_EQ(hossz("ab\0cd"), 2);
    EXPECT_EQ(hossz(bytes(499).c_str()), 499);
}

}  // namespace
