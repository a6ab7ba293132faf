// SPDX-License-Identifier: GPL-3.0-or-later
// What a new puzzle costs in the generator: the mean number of placement attempts per completed
// fill, the share of fills whose sixth row was blocked, and the time of one attempt. The seeds
// are fixed, so every run measures the same fills.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <ctime>

#include "core/fill.h"
#include "core/game_values.h"
#include "platform/cursor.h"
#include "platform/random.h"
#include "silent_interaction.h"

namespace {

class NoGauge final : public core::FillProgress {
public:
    void raise(int value) override { benchmark::DoNotOptimize(value); }
};

constexpr int kFills = 500;

// The time this thread has run, so that other work on the machine does not count as attempts.
double threadNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e9 + static_cast<double>(now.tv_nsec);
}

// One iteration is one fill from a fresh board reset; the seeds are spread over the 32-bit range.
void BM_FillGrid(benchmark::State& state) {
    bench::SilentInteraction interaction;
    platform::Cursor cursor(interaction);
    NoGauge gauge;
    core::GameValues values;
    values.refillDigitBag();
    platform::Random random;

    std::uint64_t attempts = 0;
    std::uint64_t fills = 0;
    std::uint64_t blockedFills = 0;
    double fillNanoseconds = 0;
    for (auto _ : state) {
        random.setSeed(static_cast<std::uint32_t>(fills + 1) * 2654435761u);
        for (int i = 1; i <= 81; ++i) values.PuzzleCells[i].clear();
        values.FillPos = 0;
        const double start = threadNanoseconds();
        const core::FillStats stats = core::fillGrid(values, random, cursor, gauge);
        fillNanoseconds += threadNanoseconds() - start;
        benchmark::DoNotOptimize(values.PuzzleCells[81].data());
        attempts += stats.attempts;
        blockedFills += stats.deadEnds > 0 ? 1 : 0;
        ++fills;
    }
    state.counters["attempts_per_fill"] =
        static_cast<double>(attempts) / static_cast<double>(fills);
    state.counters["dead_end_rate"] =
        static_cast<double>(blockedFills) / static_cast<double>(fills);
    state.counters["ns_per_attempt"] = fillNanoseconds / static_cast<double>(attempts);
}
BENCHMARK(BM_FillGrid)->Iterations(kFills)->Unit(benchmark::kMillisecond);

}  // namespace
