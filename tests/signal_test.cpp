// A signal that interrupts a read of the input, or the wait for a descriptor that does not block,
// is not its end: the read is made again, and the wait goes on, until the input really comes.
//
// The programs themselves catch no signal, so the kernel restarts their reads. This test catches
// SIGALRM without SA_RESTART, every millisecond, while the input layer waits in this process for
// input that another process writes a while later: its reads and waits then do fail with EINTR.

#include <gtest/gtest.h>

#include <array>
#include <csignal>
#include <cstdint>
#include <memory>

#include <fcntl.h>
#include <sys/time.h>
#include <unistd.h>

#include "egesz.h"
#include "stream.h"
#include "textline.h"

namespace {

constexpr suseconds_t alarm_us = 1000;

void on_alarm(int /*signal*/) {}

// SIGALRM caught, without SA_RESTART, every alarm_us while it lives.
class alarms {
public:
    alarms()
    {
        struct sigaction caught {};
        caught.sa_handler = on_alarm;
        sigemptyset(&caught.sa_mask);
        EXPECT_EQ(::sigaction(SIGALRM, &caught, &old_), 0);
        const itimerval every{{0, alarm_us}, {0, alarm_us}};
        EXPECT_EQ(::setitimer(ITIMER_REAL, &every, nullptr), 0);
    }
    alarms(const alarms&) = delete;
    alarms& operator=(const alarms&) = delete;
    alarms(alarms&&) = delete;
    alarms& operator=(alarms&&) = delete;
    ~alarms()
    {
        const itimerval off{};
        ::setitimer(ITIMER_REAL, &off, nullptr);
        ::sigaction(SIGALRM, &old_, nullptr);
    }

private:
    struct sigaction old_ {};
};

// A pipe written late, its reading end left non-blocking where the test says so.
void nonblocking(const byte_stream& in, bool set)
{
    if (set) {
        ::fcntl(in.fd(), F_SETFL, ::fcntl(in.fd(), F_GETFL) | O_NONBLOCK);
    }
}

class interrupted : public testing::TestWithParam<bool> {};

TEST_P(interrupted, numbers_wait_for_their_input)
{
    const alarms on;
    byte_stream in(input_kind::late, {"12 3", "4\n"});
    nonblocking(in, GetParam());
    const auto k = std::make_unique<konzol>();
    megnyit(*k, in.fd());
    std::int32_t cel = 0;
    ASSERT_TRUE(egeszolvas(cel, *k)) << "the first number was not waited for";
    EXPECT_EQ(cel, 12);
    ASSERT_TRUE(egeszolvas(cel, *k)) << "the second number was taken as ended";
    EXPECT_EQ(cel, 34);
    EXPECT_TRUE(in.fed()) << "the writer failed";
}

TEST_P(interrupted, a_line_waits_for_its_end)
{
    const alarms on;
    byte_stream in(input_kind::late, {"alma ", "korte\nnext\n"});
    nonblocking(in, GetParam());
    const auto k = std::make_unique<konzol>();
    megnyit(*k, in.fd());
    std::array<char, szovegmeret> szoveg{};
    beolvas(szoveg, *k);
    EXPECT_STREQ(szoveg.data(), "alma korte");
    EXPECT_TRUE(in.fed()) << "the writer failed";
}

INSTANTIATE_TEST_SUITE_P(input,
                         interrupted,
                         testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& kind) {
                             return kind.param ? "nonblocking" : "blocking";
                         });

}  // namespace
