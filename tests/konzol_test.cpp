// The console's own paths, which no program's run reaches: its output at the very end of the
// block and with lines longer than the room or the block; its input once it has ended, and shared
// by the two parsers; a write that fails, which ends the output for good; and its waits on
// descriptors left non-blocking.

#include "konzol.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include "egesz.h"
#include "run_program.h"
#include "stream.h"
#include "textline.h"
#include "unread.h"

namespace {

// Whether the heap refuses every block: the console's callocs pass through the test's own
// (-Wl,--wrap=calloc), which refuses them while this is set.
std::atomic<bool> heap_refuses{false};

}  // namespace

extern "C" {

// NOLINTBEGIN(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp): the names --wrap gives
void* __real_calloc(std::size_t count, std::size_t size);

void* __wrap_calloc(std::size_t count, std::size_t size)
{
    return heap_refuses ? nullptr : __real_calloc(count, size);
}
// NOLINTEND(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)
}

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

// A writer that fills in place all the room that kihely gave, with the block's last bytes around
// that room: the block is never left full, so it leaves at once when the room would fill it, and
// stays while a byte is to spare.
TEST(kihely, never_leaves_the_block_full)
{
    constexpr std::size_t n = 32;
    for (std::size_t left = n - 1; left <= n + 1; ++left) {
        const output_file out;
        const auto k = std::make_unique<konzol>();
        megnyit(*k, -1, out.fd());
        const std::string before = pattern(kimenetmeret - left);
        const std::string written = pattern(n);
        kiir(*k, before);
        char* const hely = kihely(*k, n);
        if (hely != nullptr) {
            std::copy_n(written.data(), n, hely);
            kitolt(*k, n);
        } else {
            kiir(*k, written);
        }
        EXPECT_EQ(out.size(), left <= n ? kimenetmeret : 0) << left << " bytes left";
        kiirbajt(*k, '.');
        EXPECT_EQ(befejez(*k), EXIT_SUCCESS);
        EXPECT_TRUE(out.bytes() == before + written + ".") << left << " bytes left";
    }
}

// How long the other end of a non-blocking pipe keeps the console waiting.
constexpr std::chrono::milliseconds pause{400};

// The processor time this thread has used so far.
std::chrono::microseconds thread_time()
{
    rusage used{};
    ::getrusage(RUSAGE_THREAD, &used);
    return std::chrono::seconds(used.ru_utime.tv_sec + used.ru_stime.tv_sec)
           + std::chrono::microseconds(used.ru_utime.tv_usec + used.ru_stime.tv_usec);
}

// The far end of a pipe whose near end the console has, non-blocking: a thread that waits the
// pause, then writes bytes into the pipe, or reads what the pipe is to bring; it keeps its end open
// until the console's side is done, so that no hang-up can end a wait, or until the harness's
// deadline, which a wait that nothing but a hang-up wakes would reach.
class far_end {
public:
    // Writes bytes after the pause, when writing; else reads up to bytes.size() bytes after it.
    far_end(int fd, bool writing, std::string bytes) : bytes_(std::move(bytes))
    {
        thread_ = std::thread([this, fd, writing] {
            const deadline until = std::chrono::steady_clock::now() + std::chrono::milliseconds(program_timeout_ms());
            std::this_thread::sleep_for(pause);
            if (writing) {
                write_all(fd, bytes_);
            } else {
                read_until(fd, until);
            }
            while (!done_ && std::chrono::steady_clock::now() < until) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            gave_up_ = !done_;
            ::close(fd);
        });
    }
    far_end(const far_end&) = delete;
    far_end& operator=(const far_end&) = delete;
    far_end(far_end&&) = delete;
    far_end& operator=(far_end&&) = delete;
    ~far_end() { finish(); }

    // The console's side is done: the far end closes. Whether it was done before the deadline,
    // and what was read.
    bool finish()
    {
        done_ = true;
        if (thread_.joinable()) {
            thread_.join();
        }
        return !gave_up_;
    }
    const std::string& got() const { return got_; }

private:
    void read_until(int fd, deadline until)
    {
        std::array<char, 4096> chunk{};
        while (got_.size() < bytes_.size() && std::chrono::steady_clock::now() < until) {
            pollfd ready{fd, POLLIN, 0};
            if (::poll(&ready, 1, ms_left(until)) <= 0) {
                continue;
            }
            const ssize_t n = ::read(fd, chunk.data(), chunk.size());
            if (n <= 0) {
                return;
            }
            got_.append(chunk.data(), static_cast<std::size_t>(n));
        }
    }

    std::string bytes_;
    std::string got_;
    std::atomic<bool> done_ = false;
    bool gave_up_ = false;
    std::thread thread_;
};

// What a wait may cost: a poll costs next to nothing, and a loop that retries at once uses about
// all of the pause, even on a busy machine of two cores or under an emulator.
constexpr std::chrono::microseconds frugal = pause / 4;

// Input that comes only after a pause, through a pipe that the writer keeps open: the read waits
// for it, woken by the bytes, without spending the pause on retries.
TEST(konzol, waits_for_late_input_on_a_nonblocking_pipe)
{
    std::array<int, 2> ends{};
    ASSERT_EQ(::pipe2(ends.data(), O_CLOEXEC), 0);
    ASSERT_EQ(::fcntl(ends[0], F_SETFL, O_NONBLOCK), 0);
    far_end writer(ends[1], true, "12 alma\n");
    const auto k = std::make_unique<konzol>();
    megnyit(*k, ends[0], -1);
    const auto before = thread_time();
    std::int32_t cel = 0;
    EXPECT_TRUE(egeszolvas(cel, *k));
    EXPECT_EQ(cel, 12);
    std::array<char, szovegmeret> szoveg{};
    beolvas(szoveg, *k);
    const auto used = thread_time() - before;
    EXPECT_TRUE(writer.finish()) << "only the writer's hang-up ended the wait";
    EXPECT_STREQ(szoveg.data(), " alma");
    EXPECT_LT(used.count(), frugal.count()) << "microseconds of processor time spent waiting";
    ::close(ends[0]);
}

// Output into a non-blocking pipe that has one byte of room at first, and more only after a pause:
// the first write takes that one byte, the rest waits for the reader, and every byte arrives.
TEST(konzol, waits_for_room_in_a_nonblocking_pipe)
{
    std::array<int, 2> ends{};
    ASSERT_EQ(::pipe2(ends.data(), O_CLOEXEC), 0);
    // The pipe's least size, a page: a write of a page and one byte more fills the last byte of
    // the page that the pipe holds, and finds no page free for the rest.
    ASSERT_GT(::fcntl(ends[1], F_SETPIPE_SZ, 1), 0);
    const auto size = static_cast<std::size_t>(::fcntl(ends[1], F_GETPIPE_SZ));
    const std::string filler(size - 1, '#');
    ASSERT_TRUE(write_all(ends[1], filler));
    ASSERT_EQ(::fcntl(ends[1], F_SETFL, O_NONBLOCK), 0);
    const std::string bytes = pattern(size + 1);
    far_end reader(ends[0], false, filler + bytes);
    const auto k = std::make_unique<konzol>();
    megnyit(*k, -1, ends[1]);
    const auto before = thread_time();
    kiir(*k, bytes);
    EXPECT_EQ(befejez(*k), EXIT_SUCCESS);
    const auto used = thread_time() - before;
    EXPECT_TRUE(reader.finish()) << "only the reader's hang-up ended the wait";
    EXPECT_TRUE(reader.got() == filler + bytes) << difference(filler + bytes, reader.got());
    EXPECT_LT(used.count(), frugal.count()) << "microseconds of processor time spent waiting";
    ::close(ends[1]);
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

// A line longer than the room whose block the heap refuses cannot be written: that ends the output
// as a failed write does. What left before it stays, nothing after it is written, not even what
// the block held, and the run ends with 1.
TEST(kiirf, a_long_line_that_the_heap_refuses_ends_the_output)
{
    const output_file out;
    const auto k = std::make_unique<konzol>();
    megnyit(*k, -1, out.fd());
    const std::string block = pattern(kimenetmeret);
    kiir(*k, block);
    kiir(*k, "held");
    heap_refuses = true;
    kiirf(*k, "%*d.", static_cast<int>(kimenetmeret), -42);
    heap_refuses = false;
    kiirf(*k, "%d\n", 7);
    kiir(*k, "after");
    kiirbajt(*k, '\n');
    EXPECT_EQ(befejez(*k), EXIT_FAILURE);
    EXPECT_EQ(out.size(), kimenetmeret) << "written after the refused line: " << excerpt(out.bytes(), kimenetmeret);
    EXPECT_TRUE(out.bytes() == block) << difference(block, out.bytes());
}

// Once the input has ended it stays ended: more bytes that arrive later, as on a terminal after
// an end of file, are not read by any reader, nor by the end of the run.
TEST(betolt, a_closed_input_stays_closed)
{
    byte_stream in("5");
    const auto k = std::make_unique<konzol>();
    megnyit(*k, in.fd());
    std::int32_t cel = 0;
    ASSERT_TRUE(egeszolvas(cel, *k));
    ASSERT_FALSE(betolt(*k));
    const off_t at_the_end = ::lseek(in.fd(), 0, SEEK_CUR);
    const std::string later = "7\nmore\n";
    ASSERT_EQ(::pwrite(in.fd(), later.data(), later.size(), at_the_end), static_cast<ssize_t>(later.size()));
    EXPECT_FALSE(betolt(*k));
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
