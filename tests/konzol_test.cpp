// The console's own paths, which no program's run reaches: its output at the very end of the
// block and with lines longer than the room or the block; its input once it has ended, and shared
// by the two parsers; and a write that fails, which ends the output for good.

#include "konzol.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <unistd.h>

#include "egesz.h"
#include "run_program.h"
#include "stream.h"
#include "textline.h"
#include "unread.h"

namespace {

// A file in memory for standard output: what has left the console so far.
class output_file {
public:
    output_file() : fd_(::memfd_create("output", MFD_CLOEXEC)) { EXPECT_GE(fd_, 0); }
    output_file(const output_file&) = delete;
    output_file& operator=(const output_file&) = delete;
    output_file(output_file&&) = delete;
    output_file& operator=(output_file&&) = delete;
    ~output_file() { ::close(fd_); }

    int fd() const { return fd_; }
    std::size_t size() const { return static_cast<std::size_t>(::lseek(fd_, 0, SEEK_END)); }
    std::string bytes() const
    {
        std::string all(size(), '\0');
        EXPECT_EQ(::pread(fd_, all.data(), all.size(), 0), static_cast<ssize_t>(all.size()));
        return all;
    }

private:
    int fd_;
};

// Bytes that show where one was lost or doubled: every value but the line end, in turn.
std::string pattern(std::size_t n)
{
    std::string bytes(n, '\0');
    for (std::size_t i = 0; i < n; ++i) {
        bytes[i] = static_cast<char>('!' + i % 89);
    }
    return bytes;
}

TEST(konzol, a_lost_write_is_never_forgotten)
{
    const int out = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    if (out < 0) {
        GTEST_SKIP() << "no /dev/full here";
    }
    const auto k = std::make_unique<konzol>();
    megnyit(*k, -1, out);
    // More than the output holds: it leaves, into a device that takes nothing.
    kiir(*k, std::string(kimenetmeret + 1, 'x'));
    // The same descriptor now a pipe, which would take everything.
    std::array<int, 2> ends{};
    ASSERT_EQ(::pipe2(ends.data(), O_CLOEXEC), 0);
    ASSERT_EQ(::dup2(ends[1], out), out);
    kiir(*k, "after the failure\n");
    EXPECT_EQ(befejez(*k), EXIT_FAILURE);
    pollfd written{ends[0], POLLIN, 0};
    EXPECT_EQ(::poll(&written, 1, 0), 0) << "something was written after the failure";
    for (const int fd : {out, ends[0], ends[1]}) {
        ::close(fd);
    }
}

// Byte by byte up to the block's last one, and past it: the block leaves just when it is full,
// and the byte after it starts the next one.
TEST(kiirbajt, fills_the_block_to_its_end)
{
    const output_file out;
    const auto k = std::make_unique<konzol>();
    megnyit(*k, -1, out.fd());
    const std::string bytes = pattern(kimenetmeret + 1);
    for (std::size_t i = 0; i < kimenetmeret; ++i) {
        kiirbajt(*k, bytes[i]);
        if (i == kimenetmeret - 2) {
            ASSERT_EQ(out.size(), 0U) << "the block left before it was full";
        }
    }
    EXPECT_EQ(out.size(), kimenetmeret) << "a full block stayed";
    kiirbajt(*k, bytes.back());
    EXPECT_EQ(out.size(), kimenetmeret);
    EXPECT_EQ(befejez(*k), EXIT_SUCCESS);
    EXPECT_EQ(out.bytes(), bytes);
}

struct long_line {
    const char* why;
    std::size_t before;  // what the output holds already
    std::size_t line;    // the length of the line
};

std::ostream& operator<<(std::ostream& os, const long_line& c)
{
    return os << c.why;
}

class kiirf_test : public testing::TestWithParam<long_line> {};

// The bytes printf gives, however the line falls against the room and the block; and the output
// still leaves in whole blocks, the rest of the line kept for the next.
TEST_P(kiirf_test, writes_what_printf_writes)
{
    const long_line& c = GetParam();
    const output_file out;
    const auto k = std::make_unique<konzol>();
    megnyit(*k, -1, out.fd());
    const std::string before = pattern(c.before);
    kiir(*k, before);
    // A line of a text, a number in a field and a last byte, so that each piece of the format
    // can fall across the block's end.
    const std::string text = pattern(c.line / 2);
    const int width = static_cast<int>(c.line - text.size() - 1);
    kiirf(*k, "%s%*d.", text.c_str(), width, -42);
    EXPECT_EQ(out.size(), (c.before + c.line) / kimenetmeret * kimenetmeret) << "not in whole blocks";
    EXPECT_EQ(befejez(*k), EXIT_SUCCESS);
    std::vector<char> expected(c.line + 1);
    ASSERT_EQ(std::snprintf(expected.data(), expected.size(), "%s%*d.", text.c_str(), width, -42),
              static_cast<int>(c.line));
    const std::string want = before + std::string(expected.data(), c.line);
    const std::string written = out.bytes();
    EXPECT_TRUE(written == want) << difference(want, written);
}

constexpr std::size_t some = 1000;

INSTANTIATE_TEST_SUITE_P(
    lines,
    kiirf_test,
    testing::Values(long_line{"a line that fits with its terminating zero", some, kimenetmeret - some - 1},
                    long_line{"a line that fills the room exactly", some, kimenetmeret - some},
                    long_line{"a line one byte over the room", some, kimenetmeret - some + 1},
                    long_line{"300 bytes after 65,226", 65'226, 300},
                    long_line{"a line longer than the whole block", 0, 70'000},
                    long_line{"a line of several blocks, into a room of one byte", kimenetmeret - 1, 3 * kimenetmeret + 5}));

// Once the input has ended it stays ended: more bytes that arrive later, as on a terminal after
// an end of file, are not read by any reader, nor by the end of the run.
TEST(tolt, a_closed_input_stays_closed)
{
    byte_stream in("5");
    const auto k = std::make_unique<konzol>();
    megnyit(*k, in.fd());
    std::int32_t cel = 0;
    ASSERT_TRUE(egeszolvas(cel, *k));
    ASSERT_FALSE(tolt(*k));
    const off_t at_the_end = ::lseek(in.fd(), 0, SEEK_CUR);
    const std::string later = "7\nmore\n";
    ASSERT_EQ(::pwrite(in.fd(), later.data(), later.size(), at_the_end), static_cast<ssize_t>(later.size()));
    EXPECT_FALSE(tolt(*k));
    EXPECT_EQ(karakter(*k), -1);
    std::array<char, szovegmeret> szoveg{};
    beolvas(szoveg, *k);
    EXPECT_STREQ(szoveg.data(), "");
    EXPECT_FALSE(egeszolvas(cel, *k));
    EXPECT_EQ(cel, 5);
    EXPECT_EQ(befejez(*k), EXIT_SUCCESS);
    EXPECT_EQ(::lseek(in.fd(), 0, SEEK_CUR), at_the_end) << "something was read after the end";
}

// A number and then a line from one read: the line starts right after the number, from the bytes
// the block holds, and ends at its own line end.
class after_a_number : public testing::TestWithParam<input_kind> {};

TEST_P(after_a_number, a_line_uses_what_the_block_holds)
{
    byte_stream in("12 alma\nkorte\n", GetParam());
    const auto k = std::make_unique<konzol>();
    megnyit(*k, in.fd());
    std::int32_t cel = 0;
    ASSERT_TRUE(egeszolvas(cel, *k));
    EXPECT_EQ(cel, 12);
    std::array<char, szovegmeret> szoveg{};
    beolvas(szoveg, *k);
    EXPECT_STREQ(szoveg.data(), " alma");
    EXPECT_EQ(unread(*k, in), "korte\n");
}

INSTANTIATE_TEST_SUITE_P(input, after_a_number, testing::Values(input_kind::bytes, input_kind::pipe));

}  // namespace
