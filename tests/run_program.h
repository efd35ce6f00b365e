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

#include "stream.h"

// What the child's standard output is: a pipe read as it comes; the same pipe non-blocking, full
// of other bytes when the child starts and read slowly, a little at a time; /dev/full; /dev/null
// opened for reading only, where every write fails. Not a closed descriptor: a library preloaded
// by a build's tools (libfaketime) may open a file at start and get it.
enum class output_kind { captured, full_at_times, full, read_only };

struct run_options {
    input_kind input = input_kind::bytes;
    output_kind output = output_kind::captured;
    rlim_t address_space = RLIM_INFINITY;  // RLIMIT_AS of the child
    rlim_t stack = RLIM_INFINITY;          // RLIMIT_STACK of the child
    off_t hole = 0;                        // the input file's bytes come after a hole this long
    off_t start = 0;                       // where after the hole the child starts reading
    std::string path;                      // the file of input_kind::named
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
    // When not -1, the child's standard input is this descriptor of the test's, such as a
    // byte_stream's given in parts, in place of the input bytes.
    int input_fd = -1;
};

inline constexpr int still_running = -1;

struct run_result {
    std::string out;     // everything the child wrote to standard output
    int status;          // its exit status, or 128 + the signal that ended it
    off_t consumed{-1};  // how far it left its input file read, for whatever reads it next, hole included
};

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

// LD_PRELOAD=library for a run's environment, by a path the loader can take: it splits the
// variable at blanks and colons, so a library whose path holds one (a build folder with a blank
// in its path) is reached through a link in a folder of its own, removed with this.
class preload {
public:
    explicit preload(const std::string& library);
    ~preload();
    preload(const preload&) = delete;
    preload& operator=(const preload&) = delete;
    preload(preload&&) = delete;
    preload& operator=(preload&&) = delete;

    const std::string& setting() const { return setting_; }

private:
    std::string link_;
    std::string setting_;
};

// The path of one of the built programs.
std::string program_path(std::string_view name);

// True when the programs run under valgrind's memcheck (HATPROG_VALGRIND is set), which cannot
// run under an address-space limit.
bool under_valgrind();

// The command that starts the program at path: the program itself, or valgrind running it.
std::vector<std::string> program_command(const std::string& path);

// Whether a child's status says that memcheck found errors.
bool memcheck_failed(int status);

// The command that starts the program at path with the NAME=value settings added to its
// environment: those an emulator hands to it; start_child sets them for a native one.
std::vector<std::string> command_with(const std::string& path, const std::vector<std::string>& environment);

// Starts argv in this process, in place of it.
[[noreturn]] void exec_command(const std::vector<std::string>& argv);

// Runs the program at path with input as its standard input (a file holding those bytes) and
// returns what it wrote and how it ended. A run that takes too long is killed and fails the test.
run_result run_program(const std::string& path, std::string_view input, const run_options& options = {});

// Which of a program's standard streams are a pseudo-terminal: both, or one of them with a pipe
// from or to the test in place of the other; or both, with the terminal left non-blocking, as a
// program that crashed may leave the open file that they share; or both, with the terminal out of
// canonical mode, whose reads give keys as they come, not a line at a time.
enum class wiring { terminal, input_from_pipe, output_to_pipe, nonblocking_terminal, raw_terminal };

// Why no pseudo-terminal can be had here (a chroot without /dev/pts), for a test to skip with;
// empty when one can.
std::string no_terminal();

// A program running on a pseudo-terminal of its own, its controlling terminal, with echo and
// output processing off so that what comes back is exactly what the program wrote; keys are typed
// to it one line at a time. Every wait is bounded; the destructor kills whatever still runs. The
// NAME=value settings of environment are added to its environment.
class terminal_run {
public:
    explicit terminal_run(const std::string& path, wiring w = wiring::terminal,
                          const std::vector<std::string>& environment = {});
    ~terminal_run();
    terminal_run(const terminal_run&) = delete;
    terminal_run& operator=(const terminal_run&) = delete;
    terminal_run(terminal_run&&) = delete;
    terminal_run& operator=(terminal_run&&) = delete;

    // Waits until the program has written at least as much as expected, and a moment more for
    // anything it should not have written yet, then compares; the program is given no input
    // meanwhile.
    void expect_screen(std::string_view expected);

    // The program is still running, waiting for input, after a short while.
    bool waits() const;

    void type(std::string_view keys) const;

    struct ending {
        std::string screen;  // all the program wrote
        int status;          // its exit status, or 128 + the signal that ended it; -1 if it did not end
        int left;            // bytes still in the terminal's input after the program ended
        std::string unread;  // what a reader of the terminal got after it, when asked for
    };

    // Waits, without typing anything more, until the program has ended; a program that does not
    // end in time fails the test with what it has written so far. Then reads unread bytes from
    // the terminal, as the shell would next, waiting for them as long as for a program; left is
    // what is there after them.
    ending finish(std::size_t unread = 0);

private:
    // Reads what the program wrote; false once its output has ended, or when the deadline passes
    // first.
    bool read_some(deadline until);

    int master_ = -1;
    int terminal_ = -1;  // the terminal's side that the program has
    int keys_ = -1;      // where typed keys go: the terminal, or the program's input pipe
    int screen_ = -1;    // where the program's output comes from: the terminal, or its output pipe
    pid_t pid_ = -1;
    std::string seen_;
};

// bytes with everything but printable ASCII escaped, for failure messages.
std::string escaped(std::string_view bytes);

// At most a few dozen bytes of bytes around the byte at, escaped.
std::string excerpt(std::string_view bytes, std::size_t at);

// Where actual first differs from expected, both lengths, and an excerpt of each around there.
std::string difference(std::string_view expected, std::string_view actual);
