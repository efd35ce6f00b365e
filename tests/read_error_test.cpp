// A read error in the middle of the input ends it for good, for both readers: what came before the
// error is used, and nothing after it is read, not even by the discard of the rest of a line.
//
// The input is a socket of separate messages, each the result of one read. This binary is linked
// with --wrap=read, so that the input layer's reads come here first: a message that is just
// fault_message stands for a read that fails with EIO, and is taken from the socket as it fails.

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <sys/socket.h>
#include <unistd.h>

#include "egesz.h"
#include "stream.h"
#include "textline.h"

namespace {

constexpr std::string_view fault_message = "\x01read fails here\x01";

const std::string fault(fault_message);

TEST(read_error, ends_the_integer_input_inside_a_number)
{
    const byte_stream in(input_kind::messages, {"1 12", fault, "345 6\n", "7\n"});
    const auto k = std::make_unique<konzol>();
    megnyit(*k, in.fd());
    std::int32_t cel = 0;
    ASSERT_TRUE(egeszolvas(cel, *k));
    EXPECT_EQ(cel, 1);
    ASSERT_TRUE(egeszolvas(cel, *k));
    EXPECT_EQ(cel, 12) << "the digits before the error are the whole number";
    EXPECT_FALSE(egeszolvas(cel, *k)) << "nothing is read after the error";
    EXPECT_EQ(cel, 12);
    befejez(*k);
    EXPECT_EQ(in.rest(), "345 6\n7\n") << "the discard must not read past the error";
}

TEST(read_error, ends_the_line)
{
    const byte_stream in(input_kind::messages, {"ab", fault, "cd\n", "next\n"});
    const auto k = std::make_unique<konzol>();
    megnyit(*k, in.fd());
    std::array<char, szovegmeret> szoveg{};
    beolvas(szoveg, *k);
    EXPECT_STREQ(szoveg.data(), "ab");
    befejez(*k);
    EXPECT_EQ(in.rest(), "cd\nnext\n");
}

TEST(read_error, ends_the_discard_of_an_over_long_line)
{
    const byte_stream in(input_kind::messages, {std::string(600, 'x'), fault, "tail\n", "next\n"});
    const auto k = std::make_unique<konzol>();
    megnyit(*k, in.fd());
    std::array<char, szovegmeret> szoveg{};
    beolvas(szoveg, *k);
    EXPECT_EQ(std::string(szoveg.data()), std::string(szovegmeret - 1, 'x'));
    befejez(*k);
    EXPECT_EQ(in.rest(), "tail\nnext\n");
}

TEST(read_error, before_any_byte_is_the_end_of_input)
{
    const byte_stream in(input_kind::messages, {fault, "5\n"});
    const auto k = std::make_unique<konzol>();
    megnyit(*k, in.fd());
    std::int32_t cel = 3;
    EXPECT_FALSE(egeszolvas(cel, *k));
    befejez(*k);
    EXPECT_EQ(cel, 3);
    EXPECT_EQ(in.rest(), "5\n");
}

}  // namespace

// NOLINTNEXTLINE(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp): the name --wrap gives
extern "C" ssize_t __real_read(int fd, void* buf, std::size_t size);

// NOLINTNEXTLINE(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp): the name --wrap gives
extern "C" ssize_t __wrap_read(int fd, void* buf, std::size_t size)
{
    std::array<char, fault_message.size() + 1> next{};
    const ssize_t n = ::recv(fd, next.data(), next.size(), MSG_PEEK | MSG_DONTWAIT);
    if (n == static_cast<ssize_t>(fault_message.size())
        && std::string_view(next.data(), fault_message.size()) == fault_message) {
        ::recv(fd, next.data(), next.size(), 0);
        errno = EIO;
        return -1;
    }
    return __real_read(fd, buf, size);
}
