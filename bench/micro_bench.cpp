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

// cppcheck-suppress constParameterCallback ; the loop over state advances it
void short_line(benchmark::State& state)
{
    const byte_stream in("alma\n");
    std::array<char, szovegmeret> szoveg{};
    const auto k = std::make_unique<konzol>();
    for (auto _ : state) {
        in.rewind();
        megnyit(*k, in.fd());
        beolvas(szoveg, *k);
        befejez(*k);
        benchmark::DoNotOptimize(szoveg.data());
    }
}
BENCHMARK(short_line);

void over_long_line(benchmark::State& state)
{
    const std::string line = std::string(static_cast<std::size_t>(state.range(0)), 'x') + "\n";
    const byte_stream in(line);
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
BENCHMARK(over_long_line)->Arg(1 << 20);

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
