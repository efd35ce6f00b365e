// heaplist's prompt counter from any number on: across every change in the count of digits, and
// up to the largest count there is, where a run from 1 would take 2^31 prompts.

#include "elemkerdes.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include <sys/mman.h>
#include <unistd.h>

namespace {

struct counted {
    std::int32_t first;
    std::int32_t last;
};

std::ostream& operator<<(std::ostream& os, const counted& c)
{
    return os << c.first << " to " << c.last;
}

std::string prompts(std::int64_t first, std::int64_t last)
{
    std::string expected;
    for (std::int64_t n = first; n <= last; ++n) {
        expected.append("A(z) ").append(std::to_string(n)).append(". elem:");
    }
    return expected;
}

class prompt_counter : public testing::TestWithParam<counted> {};

// The prompts as standard output gets them, a file here: far less than a block, so that all of
// them leave at the end.
TEST_P(prompt_counter, counts_like_printf)
{
    const counted c = GetParam();
    const int out = ::memfd_create("output", MFD_CLOEXEC);
    ASSERT_GE(out, 0);
    const auto k = std::make_unique<konzol>();
    megnyit(*k, -1, out);
    elemkerdes kerdes{};
    elsoelem(kerdes, c.first);
    for (std::int64_t n = c.first; n <= c.last; ++n) {
        kerdez(*k, kerdes);
    }
    EXPECT_EQ(befejez(*k), EXIT_SUCCESS);
    std::string written(static_cast<std::size_t>(::lseek(out, 0, SEEK_END)), '\0');
    EXPECT_EQ(::pread(out, written.data(), written.size(), 0), static_cast<ssize_t>(written.size()));
    ::close(out);
    EXPECT_EQ(written, prompts(c.first, c.last));
}

// A console with bytes right behind its output block, which no prompt may touch.
struct guarded {
    konzol k;
    std::array<char, 64> behind;
};

// The prompts at the output block's end: where the room holds the whole of sor and a byte to
// spare, exactly the whole of it, a byte less, and less than a prompt. Each is written whole,
// across the block's end where it must, and nothing past the block.
TEST(kerdez, writes_up_to_the_blocks_end)
{
    for (const std::size_t room : {elemsormeret + 1, elemsormeret, elemsormeret - 1, std::size_t{5}}) {
        const int out = ::memfd_create("output", MFD_CLOEXEC);
        ASSERT_GE(out, 0);
        const auto g = std::make_unique<guarded>();
        g->behind.fill('#');
        megnyit(g->k, -1, out);
        const std::string before(kimenetmeret - room, 'f');
        kiir(g->k, before);
        elemkerdes kerdes{};
        elsoelem(kerdes, 1);
        for (int n = 0; n < 3; ++n) {
            kerdez(g->k, kerdes);
        }
        EXPECT_EQ(befejez(g->k), EXIT_SUCCESS);
        std::string written(static_cast<std::size_t>(::lseek(out, 0, SEEK_END)), '\0');
        EXPECT_EQ(::pread(out, written.data(), written.size(), 0), static_cast<ssize_t>(written.size()));
        ::close(out);
        EXPECT_TRUE(written == before + prompts(1, 3)) << "room " << room;
        EXPECT_EQ(std::string(g->behind.data(), g->behind.size()), std::string(g->behind.size(), '#'))
            << "written past the block, room " << room;
    }
}

constexpr std::int32_t largest = std::numeric_limits<std::int32_t>::max();

INSTANTIATE_TEST_SUITE_P(digits,
                         prompt_counter,
                         testing::Values(counted{1, 120},
                                         counted{990, 1010},
                                         counted{99'999'990, 100'000'010},
                                         counted{999'999'980, 1'000'000'020},
                                         counted{1'999'999'995, 2'000'000'005},
                                         counted{largest - 30, largest}));

}  // namespace
