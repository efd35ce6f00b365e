// The two input units on in-memory streams: a short line, the discard of an over-long line, and
// a long run of integers.

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <string>

#include "egesz.h"
#include "textline.h"

namespace {

// A read-only stream over text that starts again from the beginning on request.
class memory_stream {
public:
    explicit memory_stream(std::string text)
        : text_(std::move(text)), file_(::fmemopen(text_.data(), text_.size(), "r"))
    {
    }
    ~memory_stream() { std::fclose(file_); }
    memory_stream(const memory_stream&) = delete;
    memory_stream& operator=(const memory_stream&) = delete;
    std::FILE* get() const { return file_; }
    void rewind() const { std::rewind(file_); }

private:
    std::string text_;
    std::FILE* file_;
};

// cppcheck-suppress constParameterCallback ; the loop over state advances it
void short_line(benchmark::State& state)
{
    memory_stream in("alma\n");
    std::array<char, szovegmeret> szoveg{};
    for (auto _ : state) {
        in.rewind();
        beolvas(szoveg, in.get());
        benchmark::DoNotOptimize(szoveg.data());
    }
}
BENCHMARK(short_line);

void over_long_line(benchmark::State& state)
{
    const auto length = static_cast<std::size_t>(state.range(0));
    memory_stream in(std::string(length, 'x') + "\n");
    std::array<char, szovegmeret> szoveg{};
    for (auto _ : state) {
        in.rewind();
        beolvas(szoveg, in.get());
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
    memory_stream in(text);
    for (auto _ : state) {
        in.rewind();
        bool elakadt = false;
        std::int32_t cel = 0;
        for (std::int64_t i = 0; i < count; ++i) {
            egeszolvas(cel, elakadt, in.get());
            benchmark::DoNotOptimize(cel);
        }
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(integers)->Arg(100'000);

}  // namespace
