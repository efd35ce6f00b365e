#include "model.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace {

// The input as a reader of one byte at a time sees it, and how its reads stand.
struct model_input {
    std::string_view bytes;
    std::size_t at = 0;
    bool failed = false;  // a number could not be read: every later read fails without reading
    bool inside = false;  // the last read stopped inside a line, whose rest is taken at the end

    bool ended() const { return at == bytes.size(); }
    int peek() const { return ended() ? -1 : static_cast<unsigned char>(bytes[at]); }
};

bool white(int c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// "%d": white space skipped, an optional sign, one or more digits; a value outside 32 bits fails
// as a non-number does. What stops the number stays unread.
bool read_number(model_input& in, std::int32_t& target)
{
    if (in.failed) {
        return false;
    }
    while (white(in.peek())) {
        ++in.at;
    }
    if (in.ended()) {
        in.failed = true;
        in.inside = false;
        return false;
    }
    in.inside = true;
    bool negative = false;
    if (in.peek() == '-' || in.peek() == '+') {
        negative = in.peek() == '-';
        ++in.at;
    }
    std::string digits;
    while (in.peek() >= '0' && in.peek() <= '9') {
        digits += static_cast<char>(in.peek());
        ++in.at;
    }
    if (in.ended()) {
        in.inside = false;
    }
    // Leading zeros do not count towards the range.
    const std::size_t first = std::min(digits.find_first_not_of('0'), digits.size());
    const std::string significant = digits.substr(first);
    if (digits.empty() || significant.size() > 10) {
        in.failed = true;
        return false;
    }
    const long long value = significant.empty() ? 0 : std::stoll(significant);
    if (negative ? -value < INT32_MIN : value > INT32_MAX) {
        in.failed = true;
        return false;
    }
    target = static_cast<std::int32_t>(negative ? -value : value);
    return true;
}

// The end of the run: the rest of a line that a read stopped inside is taken too.
std::size_t taken(const model_input& in)
{
    if (!in.inside) {
        return in.at;
    }
    const std::size_t line_end = in.bytes.find('\n', in.at);
    return line_end == std::string_view::npos ? in.bytes.size() : line_end + 1;
}

// One line, at most 499 bytes of it kept, as far as its first zero byte.
std::string read_line(model_input& in)
{
    std::string line;
    while (!in.ended() && in.peek() != '\n' && line.size() < 499) {
        line += in.bytes[in.at++];
    }
    in.inside = !in.ended() && in.peek() != '\n';
    if (!in.ended() && in.peek() == '\n') {
        ++in.at;
    }
    return line.substr(0, line.find('\0'));
}

model_result text_program(std::string_view name, model_input& in)
{
    model_result r;
    r.out = "Kerek egy szoveget";
    const std::string line = read_line(in);
    r.out += "a megadott szoveg hossza: " + std::to_string(line.size()) + "\n";
    if (name == "backwards") {
        r.out += "A megadott szoveg forditva:";
        for (std::size_t i = line.size(); i > 0; --i) {
            r.out += line[i - 1];
        }
        r.out += '\n';
    }
    return r;
}

model_result heaplist(model_input& in)
{
    model_result r;
    r.out = "A beirando adatok szama:";
    std::int32_t count = 0;
    if (!read_number(in, count) || count < 0 || std::uint64_t(count) * 4 > model_heap_limit) {
        r.status = 1;
        return r;
    }
    std::vector<std::int32_t> list(static_cast<std::size_t>(count), 0);
    for (std::int32_t i = 0; i < count; ++i) {
        r.out += "A(z) " + std::to_string(i + 1) + ". elem:";
        read_number(in, list[static_cast<std::size_t>(i)]);
    }
    r.list = list;
    return r;
}

model_result halfsteps(model_input& in)
{
    model_result r;
    for (int table = 0; table < 2; ++table) {
        for (int i = 0; i < 8; ++i) {
            char line[32];
            std::snprintf(line, sizeof line, "%d %f\n", i, i * 0.5);
            r.out += line;
        }
    }
    if (!in.ended()) {
        in.inside = in.peek() != '\n';
        ++in.at;
    }
    return r;
}

model_result meanfour(model_input& in)
{
    model_result r;
    double sum = 0.0;
    for (int i = 0; i < 4; ++i) {
        r.out += "A(z) " + std::to_string(i) + ".szam: ";
        std::int32_t value = 0;
        read_number(in, value);
        sum += value;
    }
    char line[64];
    std::snprintf(line, sizeof line, "A beolvasott szamok atlaga %f\n", sum / 4.0);
    r.out += line;
    return r;
}

}  // namespace

model_result model_run(std::string_view name, std::string_view input)
{
    model_input in{input};
    model_result r = name == "heaplist"    ? heaplist(in)
                     : name == "halfsteps" ? halfsteps(in)
                     : name == "meanfour"  ? meanfour(in)
                                           : text_program(name, in);
    r.taken = taken(in);
    return r;
}
