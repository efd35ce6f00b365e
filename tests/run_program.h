#pragma once

#include <chrono>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include <sys/resource.h>
#include <sys/types.h>

// What the child's standard input is: a file holding the input bytes, a pipe they are written
// into while the child runs, a closed descriptor or a directory.
enum class input_kind { bytes, pipe, closed, directory };

inline std::ostream& operator<<(std::ostream& os, input_kind kind)
{
    constexpr const char* names[] = {"from a file", "from a pipe", "closed", "a directory"};
    return os << names[static_cast<int>(kind)];
}
// What the child's standard output is.
enum class output_kind { captured, full, closed };

struct run_options {
    input_kind input = input_kind::bytes;
    output_kind output = output_kind::captured;
    rlim_t address_space = RLIM_INFINITY;  // RLIMIT_AS of the child
};

struct run_result {
    std::string out;     // everything the child wrote to standard output
    int status;          // its exit status, or 128 + the signal that ended it
    off_t consumed{-1};  // how far it left its input file read, for whatever reads it next
};

// When a wait of the harness gives up.
using deadline = std::chrono::steady_clock::time_point;

// Milliseconds left until the deadline, for poll; 0 once it has passed.
int ms_left(deadline until);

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
