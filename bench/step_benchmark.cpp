// Cost of one propagation step: the worst case the window can build and a typical small network.

#include <benchmark/benchmark.h>

#include "model/run_control.h"

namespace porog {
namespace {

// Every one of the 101 slots waits on a threshold-0 cell, and 24 links leave those cells: each
// step fires 101 times and fills the list again, so the next step is just as heavy.
NetworkState worstCase() {
    NetworkState state;
    ResetWaitList(state);
    for (int k = 0; k < kPlacedCells; ++k) {
        state.setThreshold(k, 0);
        state.setNowAct(k, 0);
    }
    for (int s = 0; s < kLinkSlotsInUse; ++s)
        state.setLinkEnds(s, static_cast<CellNumber>(s % kPlacedCells),
                          static_cast<CellNumber>((s + 1) % kPlacedCells));
    for (int i = 0; i < kWaitSlots; ++i) state.setWaitSlot(i, static_cast<CellNumber>(i % 24));
    return state;
}

// A ring of eight cells passing activation 1 around: every step fires all eight and queues
// them again, so the network stays the same from step to step.
NetworkState typical() {
    NetworkState state;
    ResetWaitList(state);
    constexpr int kRing = 8;
    for (int k = 0; k < kRing; ++k) {
        state.setThreshold(k, 1);
        state.setNowAct(k, 1);
        state.setLinkEnds(k, static_cast<CellNumber>(k), static_cast<CellNumber>((k + 1) % kRing));
        state.setLinkWeight(k, 1);
        state.setWaitSlot(k, static_cast<CellNumber>(k));
    }
    return state;
}

void BM_StepWorstCase(benchmark::State& run) {
    NetworkState state = worstCase();
    for (auto _ : run) {
        benchmark::DoNotOptimize(StepNetwork(state));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_StepWorstCase);

void BM_StepTypical(benchmark::State& run) {
    NetworkState state = typical();
    for (auto _ : run) {
        benchmark::DoNotOptimize(StepNetwork(state));
        benchmark::ClobberMemory();
    }
    if (state.nowAct(1) != 1) run.SkipWithError("the ring lost its activation");
}
BENCHMARK(BM_StepTypical);

}  // namespace
}  // namespace porog

BENCHMARK_MAIN();
