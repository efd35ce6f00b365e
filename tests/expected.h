#pragma once

// The programs' own texts, and the whole output each program writes for a given run.

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

inline constexpr std::string_view text_prompt = "Kerek egy szoveget";
inline constexpr std::string_view count_prompt = "A beirando adatok szama:";
// The most of a line that the text line programs keep.
inline constexpr std::size_t longest_text = 499;

// The output of ownlength and liblength when the buffer holds text.
inline std::string length_output(std::string_view text)
{
    return std::string(text_prompt) + "a megadott szoveg hossza: " + std::to_string(text.size()) + "\n";
}

// The output of backwards when the buffer holds text.
inline std::string backwards_output(std::string_view text)
{
    return length_output(text) + "A megadott szoveg forditva:" + std::string(text.rbegin(), text.rend()) + "\n";
}

// The output of heaplist that asks for count elements.
inline std::string heaplist_output(std::int32_t count)
{
    std::string out(count_prompt);
    for (std::int32_t i = 1; i <= count; ++i) {
        out += "A(z) " + std::to_string(i) + ". elem:";
    }
    return out;
}

// The output of meanfour whose mean is written as mean.
inline std::string meanfour_output(std::string_view mean)
{
    return "A(z) 0.szam: A(z) 1.szam: A(z) 2.szam: A(z) 3.szam: A beolvasott szamok atlaga " + std::string(mean) + "\n";
}

// The output of halfsteps: the same table twice.
inline std::string halfsteps_output()
{
    const std::string table =
        "0 0.000000\n1 0.500000\n2 1.000000\n3 1.500000\n"
        "4 2.000000\n5 2.500000\n6 3.000000\n7 3.500000\n";
    return table + table;
}

// A test case for a whole run of one program.
struct program_case {
    std::string program;
    const char* why;
    std::string input;
    std::string out;
    int status;
};

inline std::ostream& operator<<(std::ostream& os, const program_case& c)
{
    return os << c.program << ": " << c.why;
}
