// A signal that interrupts a read of the input, or the wait for a descriptor that does not block,
// is not its end: the read is made again, and the wait goes on, until the input really comes.
//
// The programs themselves catch no signal, so the kernel restarts their reads. This test catches
// SIGALRM without SA_RESTART, every millisecond, while the input layer waits in this process for
// input that another process writes a while later: its reads and waits then do fail with EINTR.

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <memory>
#include <string_view>
#include <thread>

#include <fcntl.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include "egesz.h"
#include "stream.h"
#include "textline.h"

namespace {

// How long the writer waits before each part: many alarms long.
constexpr auto pause = std::chrono::milliseconds(50);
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

// A pipe whose parts a child process writes, each after a pause, then ends. A process rather than
// a thread: it does not inherit the interval timer, so every alarm lands on the reader; and under
// qemu-i386 joining a thread while alarms arrive fails with EDEADLK.
class late_pipe {
public:
    late_pipe(std::string_view first, std::string_view second, bool nonblocking)
    {
        EXPECT_EQ(::pipe(ends_.data()), 0);
        writer_ = ::fork();
        if (writer_ == 0) {
            ::close(ends_[0]);
            for (const std::string_view part : {first, second}) {
                std::this_thread::sleep_for(pause);
                if (!write_all(ends_[1], part)) {
                    ::_exit(1);
                }
            }
            ::_exit(0);
        }
        ::close(ends_[1]);
        if (nonblocking) {
            ::fcntl(ends_[0], F_SETFL, ::fcntl(ends_[0], F_GETFL) | O_NONBLOCK);
        }
    }
    late_pipe(const late_pipe&) = delete;
    late_pipe& operator=(const late_pipe&) = delete;
    late_pipe(late_pipe&&) = delete;
    late_pipe& operator=(late_pipe&&) = delete;
    ~late_pipe()
    {
        ::close(ends_[0]);
        int status = 0;
        while (::waitpid(writer_, &status, 0) < 0 && errno == EINTR) {
        }
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the writer failed";
    }

    int fd() const { return ends_[0]; }

private:
    std::array<int, 2> ends_{-1, -1};
    pid_t writer_ = -1;
};

class interrupted : public testing::TestWithParam<bool> {};

TEST_P(interrupted, numbers_wait_for_their_input)
{
    const alarms on;
    late_pipe in("12 3", "4\n", GetParam());
    const auto k = std::make_unique<konzol>();
    megnyit(*k, in.fd());
    std::int32_t cel = 0;
    ASSERT_TRUE(egeszolvas(cel, *k)) << "the first number was not waited for";
    EXPECT_EQ(cel, 12);
    ASSERT_TRUE(egeszolvas(cel, *k)) << "the second number was taken as ended";
    EXPECT_EQ(cel, 34);
}

TEST_P(interrupted, a_line_waits_for_its_end)
{
    const alarms on;
    late_pipe in("alma ", "korte\nnext\n", GetParam());
    const auto k = std::make_unique<konzol>();
    megnyit(*k, in.fd());
    std::array<char, szovegmeret> szoveg{};
    beolvas(szoveg, *k);
    EXPECT_STREQ(szoveg.data(), "alma korte");
}

INSTANTIATE_TEST_SUITE_P(input,
                         interrupted,
                         testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& kind) {
                             return kind.param ? "nonblocking" : "blocking";
                         });

}  // namespace
