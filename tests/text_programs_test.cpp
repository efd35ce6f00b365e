/*
 * Turns a table of input lines into runs of backwards, ownlength and liblength, and checks the
 * output and exit status of each. The three programs share the table because each reads one line
 * and differs only in what it prints: the kept text goes through backwards_output for the first
 * and length_output for the other two.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program_case_test.h"

namespace {

// An input line and the text that beolvas keeps of it.
struct line {
    const char* why;
    std::string input;
    std::string text;
};

// 499 bytes that differ along the line, so that a wrong order shows.
std::string varied(std::size_t n)
{
    std::string s;
    for (std::size_t i = 0; i < n; ++i) {
        // Byte i depends on i alone, so varied(499) is a prefix of varied(1500) and can stand as
        // the expected text of the cut line.
        s += static_cast<char>('a' + i % 26);
    }
    return s;
}

std::vector<line> lines()
{
    // The input with a zero byte gives its length, 6, since a string built from the bare literal
    // would stop after "ab".
    return {
        {"a typical line", "alma\n", "alma"},
        {"an empty line", "\n", ""},
        {"one byte comes back unchanged", "x\n", "x"},
        {"a letter of two bytes is reversed by bytes", "\xc3\xa1\n", "\xc3\xa1"},
        {"a carriage return is counted and comes out first", "abc\r\n", "abc\r"},
        {"a zero byte ends the text", std::string("ab\0cd\n", 6), "ab"},
        {"the last line without a line end", "abc", "abc"},
        {"only the first line is read", "ab\ncd\n", "ab"},
        {"end of input before any byte", "", ""},
        {"499 bytes fit", varied(longest_text) + "\n", varied(longest_text)},
        {"a longer line is cut to 499 bytes", varied(1500) + "\n", varied(longest_text)},
        {"a very long line without a line end", varied(3'000'000), varied(longest_text)},
    };
}

std::vector<program_case> text_cases()
{
    std::vector<program_case> cases;
    for (const line& l : lines()) {
        cases.push_back({"backwards", l.why, l.input, backwards_output(l.text), 0});
        cases.push_back({"ownlength", l.why, l.input, length_output(l.text), 0});
        cases.push_back({"liblength", l.why, l.input, length_output(l.text), 0});
    }
    return cases;
}

class text_programs : public testing::TestWithParam<program_run> {};

TEST_P(text_programs, write_exactly_their_output)
{
    expect_run(GetParam());
}

INSTANTIATE_TEST_SUITE_P(table, text_programs, from_file_and_pipes(text_cases()));

}  // namespace
