// The console's output: a write that fails ends the output for good, even when later writes
// would succeed, and the end's status says so.

#include "konzol.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace {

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

}  // namespace
