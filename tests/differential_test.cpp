// Every program against its plain model (model.h), over seeded random and edge inputs, delivered
// every way input arrives: a file, a pipe, a pipe in pieces that each read takes whole, over bytes
// left in the block by an earlier and longer read, a socket of messages, and the last two left
// non-blocking. heaplist's list is compared too, as a preloaded free writes it out.
//
// HATPROG_DIFFERENTIAL_RUNS sets the random runs of each program and delivery (a few by default);
// HATPROG_DIFFERENTIAL_SEED their seed, which a failure prints with the input.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <fstream>
#include <iterator>
#include <numeric>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "model.h"
#include "run_program.h"

namespace {

// late: a pipe whose parts a process of its own writes, each after a pause.
enum class delivery { file, pipe, pieces, nonblocking_pieces, socket, nonblocking_socket, late };

std::ostream& operator<<(std::ostream& os, delivery d)
{
    constexpr const char* names[] = {"file",   "pipe",        "pieces", "nonblocking_pieces",
                                     "socket", "nonblocking_socket", "late"};
    return os << names[static_cast<int>(d)];
}

// What a socket's messages may hold in all, sent before the program starts.
constexpr std::size_t socket_bytes = std::size_t{48} * 1024;
constexpr std::size_t socket_parts = 24;
// The blocks of the console: what a read may bring, and what the output gathers.
constexpr std::size_t input_block = std::size_t{128} * 1024;
constexpr std::size_t output_block = std::size_t{64} * 1024;
constexpr std::size_t longest_text = 499;

constexpr int default_runs = 100;
constexpr std::uint64_t default_seed = 35;

std::uint64_t setting(const char* name, std::uint64_t otherwise)
{
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? std::strtoull(value, nullptr, 0) : otherwise;
}

// The preloaded heap that writes heaplist's list out, where the build has one.
#ifdef HATPROG_LIST_DUMP_LIBRARY
constexpr const char* list_dump_library = HATPROG_LIST_DUMP_LIBRARY;
#else
constexpr const char* list_dump_library = nullptr;
#endif

bool lists_seen()
{
    // cppcheck-suppress knownConditionTrueFalse ; it is known in each build, not in all
    return list_dump_library != nullptr && !under_valgrind();
}

using random_bytes = std::mt19937_64;

std::size_t below(random_bytes& random, std::size_t n)
{
    return std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
}

bool chance(random_bytes& random, int percent)
{
    return below(random, 100) < static_cast<std::size_t>(percent);
}

constexpr std::string_view white_bytes = " \t\n\v\f\r";

std::string white_run(random_bytes& random)
{
    const std::size_t n = chance(random, 15) ? below(random, 70) : 1 + below(random, 3);
    std::string white;
    for (std::size_t i = 0; i < n; ++i) {
        white += chance(random, 50) ? ' ' : white_bytes[below(random, white_bytes.size())];
    }
    return white;
}

std::string digits(random_bytes& random, std::size_t n)
{
    std::string d;
    for (std::size_t i = 0; i < n; ++i) {
        d += static_cast<char>('0' + below(random, 10));
    }
    return d;
}

// A token as a person or a file might give it: mostly numbers of every length and sign, some at
// and past the 32-bit bounds, some junk.
std::string number_token(random_bytes& random)
{
    static constexpr std::string_view edges[] = {"0",           "-0",          "+0",          "2147483647",
                                                 "-2147483648", "2147483648",  "-2147483649", "4294967296",
                                                 "99999999999", "00000000000000000007",       "-000002147483648"};
    static constexpr std::string_view junk[] = {"x", "1x2", "-", "+", "+-3", "--1", "0x1f", "\x80", std::string_view("\0", 1), "12a", "٣"};
    const std::size_t kind = below(random, 100);
    std::string sign = chance(random, 30) ? "-" : chance(random, 10) ? "+" : "";
    if (kind < 60) {
        return sign + digits(random, 1 + below(random, 10));
    }
    if (kind < 70) {
        return sign + std::string(1 + below(random, 12), '0') + digits(random, 1 + below(random, 9));
    }
    if (kind < 80) {
        return std::string(edges[below(random, std::size(edges))]);
    }
    if (kind < 90) {
        return sign + digits(random, 11 + below(random, 15));
    }
    return std::string(junk[below(random, std::size(junk))]);
}

std::string numbers(random_bytes& random, std::size_t n)
{
    std::string input = chance(random, 30) ? white_run(random) : "";
    for (std::size_t i = 0; i < n; ++i) {
        input += number_token(random) + white_run(random);
    }
    return input;
}

// A count that heaplist mostly takes: small, across the output's block, or refused.
std::string count_token(random_bytes& random, std::size_t& elements)
{
    const std::size_t kind = below(random, 100);
    elements = below(random, 30);
    if (kind < 10) {
        elements = output_block / 16 + below(random, output_block / 8);
    } else if (kind < 20) {
        // Any token, but a large count only where the test's heap refuses it: elsewhere it could
        // be given, and prompted for a long while.
        const std::string token = number_token(random);
        const long long value = std::strtoll(token.c_str(), nullptr, 10);
        const bool refused = lists_seen() && value > (1LL << 28);
        return value > 100000 && !refused ? "-" + token : token;
    } else if (kind < 25 && lists_seen()) {
        // Past what the test's heap gives.
        return std::to_string((std::size_t{1} << 28) + 1 + below(random, std::size_t{1} << 30));
    }
    return (chance(random, 10) ? "+0" : "") + std::to_string(elements);
}

std::string text_input(random_bytes& random)
{
    static constexpr std::size_t lengths[] = {0, 1, 2, longest_text - 1, longest_text, longest_text + 1, longest_text + 2,
                                              output_block, input_block - 1, input_block, input_block + 1};
    const std::size_t n = chance(random, 40) ? lengths[below(random, std::size(lengths))] : below(random, 1200);
    std::string line;
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t kind = below(random, 100);
        line += kind < 2 ? '\0' : kind < 4 ? '\r' : kind < 8 ? static_cast<char>(0x80 + below(random, 128))
                                                              : static_cast<char>(' ' + below(random, 95));
    }
    if (chance(random, 80)) {
        line += '\n';
        if (chance(random, 50)) {
            line += "next line\n";
        }
    }
    return line;
}

std::string random_input(std::string_view program, random_bytes& random)
{
    if (program == "meanfour") {
        return numbers(random, chance(random, 10) ? input_block / 8 : 2 + below(random, 6));
    }
    if (program == "heaplist") {
        std::size_t elements = 0;
        // A blank at least after the count, which would otherwise run on into the first answer and
        // make a count that is prompted for a long while.
        std::string input = count_token(random, elements) + " " + white_run(random);
        // Answers for each, some fewer and some more.
        const std::size_t given = chance(random, 20) ? below(random, elements + 1) : elements + below(random, 3);
        return input + numbers(random, given);
    }
    if (program == "halfsteps") {
        return chance(random, 50) ? text_input(random) : std::string(below(random, 3), '\n');
    }
    return text_input(random);
}

// Cuts input into parts, a read each: mostly a long one first and shorter ones after, so that a
// read ends over bytes that an earlier one left in the block.
std::vector<std::string> cut(std::string_view input, random_bytes& random, std::size_t most)
{
    std::vector<std::string> parts;
    std::size_t size = 1 + below(random, 200);
    while (!input.empty()) {
        if (parts.size() + 1 == most) {
            size = input.size();
        }
        std::size_t n = std::min(size, input.size());
        // Mostly inside a number, so that the read ends where its digits go on in the next.
        const std::size_t inside = input.find_first_of("0123456789", n);
        if (chance(random, 60) && inside != std::string_view::npos && inside + 1 < input.size() && inside < n + 40
            && input[inside + 1] >= '0' && input[inside + 1] <= '9') {
            n = inside + 1;
        }
        parts.emplace_back(input.substr(0, n));
        input.remove_prefix(n);
        size = chance(random, 70) ? 1 + below(random, std::max<std::size_t>(n, 2)) : 1 + below(random, 4096);
    }
    return parts;
}

struct differential_case {
    std::string input;
    std::vector<std::string> parts;  // the reads of a delivery in pieces; none for a cut at random
    std::string why;
};

// Inputs whose bytes are chosen: the edges of a read, of the text and of the fast path.
std::vector<differential_case> edge_cases(std::string_view program)
{
    const std::string blanks(60, ' ');
    if (program == "meanfour") {
        return {
            // A read ends inside a long number, over blanks of the longer read before it.
            {"", {"1 " + blanks, "22222222 123456789", "0 3 4\n"}, "a number across reads over stale blanks"},
            {"", {"1 " + blanks + "7", "2 ", "3 4\n"}, "a number of two digits across reads"},
            // The same, where the word parse has room for the number's start within the read.
            {"",
             {"1" + blanks + "          ", std::string(8, ' ') + "2" + std::string(20, ' ') + "123456789", "0 3 4\n"},
             "a number at a read's end, with room before it"},
            {"        1x2 3 4 5" + std::string(40, ' ') + "\n", {}, "junk right after a number"},
            {"  0 0 0 1" + blanks + "\n", {}, "a quarter"},
            {"2147483647 2147483647 2147483647 2147483647\n", {}, "the largest"},
            {"-2147483648\v-2147483648\f-2147483648\r-2147483648\t\n", {}, "the smallest, every white space"},
            {"1 2 3", {}, "the end of input after a number"},
            {std::string(input_block - 3, ' ') + "12345 6 7 8\n", {}, "a number across the input block"},
        };
    }
    if (program == "heaplist") {
        std::string many = "3000\n";
        for (int i = 0; i < 3000; ++i) {
            many += std::to_string(i * 7919 - 10000000) + (i % 10 == 9 ? "\n" : " ");
        }
        return {
            {"", {"3 " + blanks, "111111111 22222222", "2 333\n"}, "answers across reads over stale blanks"},
            {"3\n5 x 7\n", {}, "a failed answer"},
            // After a first answer of eight bytes the word parse takes the rest.
            {"5 00000000 1x2 3 4 5" + std::string(40, ' ') + "\n", {}, "junk right after a number in a run"},
            {"0\n5\n", {}, "a count of 0"},
            {"-1\n", {}, "a negative count"},
            {"", {}, "no count"},
            {many, {}, "a long list across the output's block"},
            {"12 " + std::string(input_block - 5, ' ') + "1 2 3 4 5 6 7 8 9 10 11 12\n", {}, "answers across the input block"},
        };
    }
    const std::string text(longest_text, 't');
    return {
        {"", {}, "no input"},
        {"\n", {}, "an empty line"},
        {text + "\nrest\n", {}, "the longest line"},
        {text + "u\nrest\n", {}, "a byte too many"},
        {"ab" + std::string(1, '\0') + "cd\r\n", {}, "a zero byte and a carriage return"},
        {std::string(input_block + 7, 'l') + "\nrest\n", {}, "a line past the input block"},
    };
}

// What one run of the program gave.
struct outcome {
    run_result run;
    std::optional<std::vector<std::int32_t>> list;
};

std::optional<std::vector<std::int32_t>> read_list(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::int32_t> list(bytes.size() / sizeof(std::int32_t));
    std::memcpy(list.data(), bytes.data(), list.size() * sizeof(std::int32_t));
    return list;
}

outcome run(const std::string& program, delivery how, const std::string& input, const std::vector<std::string>& parts)
{
    run_options options;
    std::optional<preload> heap;
    std::string dump = "/tmp/hatprog-list-XXXXXX";
    if (lists_seen()) {
        heap.emplace(list_dump_library);
        ::close(::mkstemp(dump.data()));
        ::unlink(dump.c_str());
        options.environment = {heap->setting(), "HATPROG_LIST_DUMP=" + dump};
    }
    outcome result;
    if (how == delivery::file || how == delivery::pipe) {
        options.input = how == delivery::file ? input_kind::bytes : input_kind::pipe;
        result.run = run_program(program_path(program), input, options);
    } else {
        const bool socket = how == delivery::socket || how == delivery::nonblocking_socket;
        const input_kind kind = socket ? input_kind::messages : how == delivery::late ? input_kind::late : input_kind::pieces;
        const byte_stream stream(kind, parts);
        EXPECT_TRUE(stream.placed());
        if (how == delivery::nonblocking_pieces || how == delivery::nonblocking_socket) {
            ::fcntl(stream.fd(), F_SETFL, ::fcntl(stream.fd(), F_GETFL) | O_NONBLOCK);
        }
        options.input_fd = stream.fd();
        result.run = run_program(program_path(program), "", options);
    }
    if (lists_seen()) {
        result.list = read_list(dump);
        ::unlink(dump.c_str());
    }
    return result;
}

std::string shown(const std::string& input, const std::vector<std::string>& parts)
{
    constexpr std::size_t most = 4096;
    std::ostringstream s;
    s << "input (" << input.size() << " bytes): " << escaped(input.substr(0, most)) << (input.size() > most ? "..." : "");
    if (!parts.empty()) {
        s << "\nreads of:";
        for (const std::string& part : parts) {
            s << ' ' << part.size();
        }
    }
    return s.str();
}

void compare(const std::string& program, delivery how, const differential_case& c, const std::string& label)
{
    std::string input = c.input;
    for (const std::string& part : c.parts) {
        input += part;
    }
    const model_result expected = model_run(program, input);
    const outcome actual = run(program, how, input, c.parts);
    const std::string where = label + "\n" + shown(input, c.parts);
    EXPECT_TRUE(actual.run.out == expected.out) << where << "\n" << difference(expected.out, actual.run.out);
    EXPECT_EQ(actual.run.status, expected.status) << where;
    if (how == delivery::file) {
        EXPECT_EQ(actual.run.consumed, static_cast<off_t>(expected.taken)) << "input left for the next reader\n" << where;
    }
    if (!lists_seen() || program != "heaplist") {
        return;
    }
    ASSERT_EQ(actual.list.has_value(), expected.list.has_value()) << "a list released\n" << where;
    if (expected.list) {
        ASSERT_GE(actual.list->size(), expected.list->size()) << where;
        for (std::size_t i = 0; i < expected.list->size(); ++i) {
            ASSERT_EQ((*actual.list)[i], (*expected.list)[i]) << "element " << i << " of the list\n" << where;
        }
    }
}

// A case ready for the delivery: in parts where it is delivered in pieces, within what a socket
// takes.
bool prepare(differential_case& c, delivery how, random_bytes& random)
{
    const bool socket = how == delivery::socket || how == delivery::nonblocking_socket;
    if (how == delivery::file || how == delivery::pipe) {
        return true;
    }
    if (c.parts.empty()) {
        c.parts = cut(c.input, random, socket ? socket_parts : SIZE_MAX);
        c.input.clear();
    }
    const std::size_t total = std::accumulate(c.parts.begin(), c.parts.end(), c.input.size(),
                                              [](std::size_t sum, const std::string& part) { return sum + part.size(); });
    return !socket || (total <= socket_bytes && c.parts.size() <= socket_parts);
}

class differential : public testing::TestWithParam<std::tuple<std::string, delivery>> {};

TEST_P(differential, agrees_with_the_model_on_edge_inputs)
{
    const auto& [program, how] = GetParam();
    random_bytes random(setting("HATPROG_DIFFERENTIAL_SEED", default_seed));
    for (differential_case c : edge_cases(program)) {
        if (prepare(c, how, random)) {
            compare(program, how, c, program + " " + c.why);
        }
    }
}

TEST_P(differential, agrees_with_the_model_on_random_inputs)
{
    const auto& [program, how] = GetParam();
    const bool slow = under_valgrind() || under_emulator();
    const std::uint64_t runs = setting("HATPROG_DIFFERENTIAL_RUNS", slow ? 1 : default_runs);
    const std::uint64_t seed = setting("HATPROG_DIFFERENTIAL_SEED", default_seed);
    for (std::uint64_t i = 0; i < runs && !HasFailure(); ++i) {
        // Each run its own seed, from the seed, the program, the delivery and the run.
        std::seed_seq mix{seed, std::uint64_t{std::hash<std::string>{}(program)}, std::uint64_t(how), i};
        random_bytes random(mix);
        differential_case c{random_input(program, random), {}, ""};
        if (prepare(c, how, random)) {
            std::ostringstream label;
            label << program << " " << how << ", HATPROG_DIFFERENTIAL_SEED=" << seed << ", run " << i;
            compare(program, how, c, label.str());
        }
    }
}

// The cases whose reads are chosen, once more from a pipe that a slow writer fills a part at a
// time, as a shell's printf and sleep would: too slow for the random runs.
TEST(differential, agrees_with_the_model_from_a_pipe_written_late)
{
    for (const char* program : {"heaplist", "meanfour"}) {
        for (const differential_case& c : edge_cases(program)) {
            if (!c.parts.empty()) {
                compare(program, delivery::late, c, std::string(program) + " written late: " + c.why);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(each, differential,
                         testing::Combine(testing::Values("backwards", "ownlength", "liblength", "heaplist",
                                                          "halfsteps", "meanfour"),
                                          testing::Values(delivery::file, delivery::pipe, delivery::pieces,
                                                          delivery::nonblocking_pieces, delivery::socket,
                                                          delivery::nonblocking_socket)),
                         [](const auto& row) {
                             std::ostringstream name;
                             name << std::get<0>(row.param) << "_" << std::get<1>(row.param);
                             return name.str();
                         });

}  // namespace
