// The two input units on files in memory: a short line, the discard of an over-long line, and
// a long run of integers.

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <cstdio>
#include <string>

#include "egesz.h"
#include "stream.h"
#include "textline.h"

namespace {

// One line of the given length: a short one, and one whose discard of all past its 499 bytes
// is most of the work.
void line(benchmark::State& state)
{
    const std::string text = std::string(static_cast<std::size_t>(state.range(0)), 'x') + "\n";
    const byte_stream in(text);
    std::array<char, szovegmeret> szoveg{};
    const auto k = std::make_unique<konzol>();
    for (auto _ : state) {
        in.rewind();
        megnyit(*k, in.fd());
        beolvas(szoveg, *k);
        befejez(*k);
        benchmark::DoNotOptimize(szoveg.data());
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(line)->Arg(4)->Arg(1 << 20);

void integers(benchmark::State& state)
{
    const auto count = state.range(0);
    std::string text;
    for (std::int64_t i = 0; i < count; ++i) {
        text += std::to_string(i * 7919 - 1'000'000'000) + "\n";
    }
    const byte_stream in(text);
    const auto k = std::make_unique<konzol>();
    for (auto _ : state) {
        in.rewind();
        megnyit(*k, in.fd());
        std::int32_t cel = 0;
        for (std::int64_t i = 0; i < count; ++i) {
            egeszolvas(cel, *k);
            benchmark::DoNotOptimize(cel);
        }
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(integers)->Arg(100'000);

}  // namespace
