#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include <sys/resource.h>
#include <sys/types.h>

// What the child's standard input is: a file holding the input bytes; a pipe they are written
// into while the child runs, all at once, in odd-sized pieces that each wait until the child has
// read the one before, or all at once with the pipe then kept open until the child ends; a closed
// descriptor, a directory, /dev/zero, or /proc/self/status of the test, a regular file that is
// made as it is read.
enum class input_kind { bytes, pipe, pieces, half_open, closed, directory, zero, proc };

inline std::ostream& operator<<(std::ostream& os, input_kind kind)
{
    constexpr const char* names[] = {"from a file",
                                     "from a pipe",
                                     "from a pipe in pieces",
                                     "from a pipe left open",
                                     "closed",
                                     "a directory",
                                     "/dev/zero",
                                     "/proc/self/status"};
    return os << names[static_cast<int>(kind)];
}
// What the child's standard output is: a pipe read as it comes; the same pipe non-blocking, full
// of other bytes when the child starts and read slowly, a little at a time; /dev/full; closed.
enum class output_kind { captured, full_at_times, full, closed };

struct run_options {
    input_kind input = input_kind::bytes;
    output_kind output = output_kind::captured;
    rlim_t address_space = RLIM_INFINITY;  // RLIMIT_AS of the child
    rlim_t stack = RLIM_INFINITY;          // RLIMIT_STACK of the child
    off_t hole = 0;                        // the input file's bytes come after a hole this long
    off_t start = 0;                       // where after the hole the child starts reading
    // When set, the child's output goes here a piece at a time instead of into run_result::out.
    std::function<void(std::string_view)> on_output;
    // For a child that is not to end by itself, such as one that reads on forever: once it has
    // written this many bytes, and a moment more for any it should not write, it is killed and
    // its status is still_running.
    std::size_t awaited = 0;
    // NAME=value settings added to the child's environment.
    std::vector<std::string> environment;
    // How long the run may take before it counts as hung, when not program_timeout_ms().
    int timeout_ms = 0;
};

inline constexpr int still_running = -1;

struct run_result {
    std::string out;     // everything the child wrote to standard output
    int status;          // its exit status, or 128 + the signal that ended it
    off_t consumed{-1};  // how far it left its input file read, for whatever reads it next, hole included
};

// When a wait of the harness gives up.
using deadline = std::chrono::steady_clock::time_point;

// Milliseconds left until the deadline, for poll; 0 once it has passed, which must end the wait.
int ms_left(deadline until);

// How long a run that writes a vast output may take: minutes, for a slow or busy machine. The
// binary of such a test has a CTest limit above it (tests/CMakeLists.txt).
inline constexpr int long_run_timeout_ms = 120'000;

// How long a process test waits for a program before it gives up: a few seconds, far more under
// memcheck or an emulator.
int program_timeout_ms();

// True when the programs are a cross build's, run by an emulator such as qemu-user.
bool under_emulator();

// Whether an address-space limit set for a child holds: qemu-user accepts one and ignores it.
bool address_space_limit_holds();

// The exit status a wait status stands for: the status itself, or 128 + the signal that ended it.
int decoded_status(int wait_status);

// Waits for pid to end, but not past the deadline: then it is killed. Its wait status, or nothing
// when it did not end in time.
std::optional<int> wait_until(pid_t pid, deadline until);

// The path of one of the built programs.
std::string program_path(std::string_view name);

// True when the programs run under valgrind's memcheck (HATPROG_VALGRIND is set), which cannot
// run under an address-space limit.
bool under_valgrind();

// The command that starts the program at path: the program itself, or valgrind running it.
std::vector<std::string> program_command(const std::string& path);

// Whether a child's status says that memcheck found errors.
bool memcheck_failed(int status);

// Starts argv in this process, in place of it.
[[noreturn]] void exec_command(const std::vector<std::string>& argv);

// Runs the program at path with input as its standard input (a file holding those bytes) and
// returns what it wrote and how it ended. A run that takes too long is killed and fails the test.
run_result run_program(const std::string& path, std::string_view input, const run_options& options = {});

// bytes with everything but printable ASCII escaped, for failure messages.
std::string escaped(std::string_view bytes);

// At most a few dozen bytes of bytes around the byte at, escaped.
std::string excerpt(std::string_view bytes, std::size_t at);

// Where actual first differs from expected, both lengths, and an excerpt of each around there.
std::string difference(std::string_view expected, std::string_view actual);
