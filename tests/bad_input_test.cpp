#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <vector>

#include <chrono>
#include <fstream>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "program_case_test.h"

namespace {

// A fixed stream of pseudo-random bytes: the same on every run and every machine.
std::string random_bytes()
{
    constexpr std::size_t size = 4096;
    constexpr unsigned seed = 20261222;
    std::mt19937 gen(seed);  // NOLINT(cert-msc32-c,cert-msc51-cpp): the same bytes on purpose
    std::string bytes;
    for (std::size_t i = 0; i < size; ++i) {
        bytes += static_cast<char>(gen() & 0xffU);
    }
    return bytes;
}

// What beolvas keeps of input: its first line, at most 499 bytes, up to a zero byte.
std::string first_text(const std::string& input)
{
    const std::string line = input.substr(0, input.find('\n')).substr(0, 499);
    return line.substr(0, line.find('\0'));
}

struct bad_input {
    const char* why;
    input_kind kind;
    std::string bytes;
};

std::vector<bad_input> inputs()
{
    return {
        {"a closed standard input", input_kind::closed, ""},
        {"a directory as standard input", input_kind::directory, ""},
        {"random binary bytes", input_kind::bytes, random_bytes()},
        {"a zero byte at the start", input_kind::bytes, std::string(1, '\0') + "12 3\n"},
        {"only white space", input_kind::bytes, " \t\r\n\v\f \n\n"},
    };
}

struct bad_input_case {
    program_case run;
    // cppcheck-suppress unusedStructMember ; read through GetParam()
    input_kind kind;
};

std::ostream& operator<<(std::ostream& os, const bad_input_case& c)
{
    return os << c.run;
}

// None of these inputs holds a number where one is asked.
std::vector<bad_input_case> bad_input_cases()
{
    std::vector<bad_input_case> cases;
    for (const bad_input& in : inputs()) {
        const std::string text = first_text(in.bytes);
        cases.push_back({{"backwards", in.why, in.bytes, backwards_output(text), 0}, in.kind});
        cases.push_back({{"ownlength", in.why, in.bytes, length_output(text), 0}, in.kind});
        cases.push_back({{"liblength", in.why, in.bytes, length_output(text), 0}, in.kind});
        cases.push_back({{"heaplist", in.why, in.bytes, heaplist_output(0), 1}, in.kind});
        cases.push_back({{"halfsteps", in.why, in.bytes, halfsteps_output(), 0}, in.kind});
        cases.push_back({{"meanfour", in.why, in.bytes, meanfour_output("0.000000"), 0}, in.kind});
    }
    return cases;
}

class bad_input_table : public testing::TestWithParam<bad_input_case> {};

TEST_P(bad_input_table, ends_as_the_rules_say)
{
    run_options options;
    options.input = GetParam().kind;
    expect_run(GetParam().run, options);
}

INSTANTIATE_TEST_SUITE_P(all_programs, bad_input_table, testing::ValuesIn(bad_input_cases()));

TEST(bad_input_table, random_bytes_hold_no_number_at_their_start)
{
    const char first = random_bytes().front();
    EXPECT_TRUE(first != '+' && first != '-' && (first < '0' || first > '9') && first != ' '
                && (first < '\t' || first > '\r'));
}

// An output that cannot be written makes every program end with status 1, after a run that is
// otherwise normal.
struct write_failure {
    const char* program;
    const char* input;
};

std::ostream& operator<<(std::ostream& os, const write_failure& c)
{
    return os << c.program << " on " << escaped(c.input);
}

class write_failures : public testing::TestWithParam<write_failure> {};

TEST_P(write_failures, give_status_1)
{
    for (const output_kind out : {output_kind::full, output_kind::closed}) {
        if (out == output_kind::full && ::access("/dev/full", W_OK) != 0) {
            continue;
        }
        run_options options;
        options.output = out;
        const run_result r = run_program(program_path(GetParam().program), GetParam().input, options);
        EXPECT_EQ(r.status, 1) << GetParam().program << (out == output_kind::full ? " on /dev/full" : " closed");
    }
}

INSTANTIATE_TEST_SUITE_P(all_programs,
                         write_failures,
                         testing::Values(write_failure{"backwards", "alma\n"},
                                         write_failure{"ownlength", "alma\n"},
                                         write_failure{"liblength", "alma\n"},
                                         write_failure{"heaplist", "3 5 6 7\n"},
                                         write_failure{"heaplist", "0\n"},
                                         write_failure{"halfsteps", "\n"},
                                         write_failure{"meanfour", "1 2 3 4\n"}));

// A write that fails is lost, even when later writes succeed: standard output is a non-blocking
// pipe that is full while heaplist hands it its first prompts, and is drained while heaplist waits
// for its last answer, so that everything written after that, the end included, goes through.
// Only heaplist writes before its end when its output is not a terminal; the other programs write
// all they have at the end, and share its check.
class lost_write {
public:
    lost_write()
    {
        EXPECT_EQ(::pipe2(answers_.data(), O_CLOEXEC), 0);
        EXPECT_EQ(::pipe2(screen_.data(), O_CLOEXEC), 0);
        // Room for everything heaplist writes once the pipe is drained.
        ::fcntl(screen_[1], F_SETPIPE_SZ, pipe_room);
        ::fcntl(screen_[1], F_SETFL, O_NONBLOCK);
        ::fcntl(screen_[0], F_SETFL, O_NONBLOCK);
        const std::string filler(pipe_room, 'f');
        while (::write(screen_[1], filler.data(), filler.size()) > 0) {
        }
    }
    ~lost_write()
    {
        for (const int fd : {answers_[0], answers_[1], screen_[0], screen_[1]}) {
            ::close(fd);
        }
    }
    lost_write(const lost_write&) = delete;
    lost_write& operator=(const lost_write&) = delete;
    lost_write(lost_write&&) = delete;
    lost_write& operator=(lost_write&&) = delete;

    // Starts the program with the answers pipe as its standard input and the full pipe as its
    // standard output.
    pid_t start(const std::string& program)
    {
        const std::vector<std::string> argv = program_command(program_path(program));
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::dup2(answers_[0], STDIN_FILENO);
            ::dup2(screen_[1], STDOUT_FILENO);
            exec_command(argv);
        }
        ::close(screen_[1]);
        screen_[1] = -1;
        return pid;
    }

    void answer(std::string_view bytes) const
    {
        while (!bytes.empty()) {
            const ssize_t n = ::write(answers_[1], bytes.data(), bytes.size());
            ASSERT_GT(n, 0);
            bytes.remove_prefix(static_cast<std::size_t>(n));
        }
    }

    void no_more_answers()
    {
        ::close(answers_[1]);
        answers_[1] = -1;
    }

    // Whether pid has taken every answer given so far and sleeps, waiting for the next: it has
    // then tried to write every prompt before that answer.
    bool waits_for_answer(pid_t pid) const
    {
        int unread = 0;
        ::ioctl(answers_[0], FIONREAD, &unread);
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string field;
        for (int i = 0; i < 3; ++i) {
            stat >> field;  // pid, (name), state
        }
        return unread == 0 && field == "S";
    }

    // Reads the pipe until it is empty, or until its writer has closed it when to_end is set.
    void drain(bool to_end, deadline until) const
    {
        std::array<char, 65536> chunk{};
        for (;;) {
            pollfd ready{screen_[0], POLLIN, 0};
            if (::poll(&ready, 1, to_end ? ms_left(until) : 0) <= 0) {
                return;
            }
            if (::read(screen_[0], chunk.data(), chunk.size()) <= 0) {
                return;
            }
        }
    }

private:
    static constexpr int pipe_room = 1 << 20;
    std::array<int, 2> answers_{};
    std::array<int, 2> screen_{};
};

TEST(write_failures, an_earlier_lost_write_gives_status_1)
{
    using namespace std::chrono_literals;
    const deadline until = std::chrono::steady_clock::now() + std::chrono::milliseconds(program_timeout_ms());
    constexpr int count = 10001;  // prompts enough to fill more than one of heaplist's blocks
    std::string answers = std::to_string(count) + "\n";
    for (int i = 1; i < count; ++i) {
        answers += "1\n";
    }
    lost_write out;
    const pid_t pid = out.start("heaplist");
    out.answer(answers);
    while (!out.waits_for_answer(pid) && ms_left(until) > 0) {
        std::this_thread::sleep_for(10ms);
    }
    out.drain(false, until);
    out.answer("1\n");
    out.no_more_answers();
    out.drain(true, until);
    const std::optional<int> wait_status = wait_until(pid, until);
    ASSERT_TRUE(wait_status && WIFEXITED(*wait_status)) << "heaplist did not end";
    EXPECT_FALSE(memcheck_failed(WEXITSTATUS(*wait_status)));
    EXPECT_EQ(WEXITSTATUS(*wait_status), 1) << "prompts were lost, yet the status says all was written";
}

}  // namespace
