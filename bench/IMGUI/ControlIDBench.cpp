// Control-ID requests of an OnGUI pass of 100 controls with stable hints, and the history of a
// pass whose one control changes its hint every pass (a label showing a counter): its length
// after 10,000 passes stays bounded by the pruning.
#include "Runtime/IMGUI/ControlIDHistory.h"
#include "Runtime/IMGUI/GUIState.h"

#include <benchmark/benchmark.h>

#include <algorithm>

namespace
{
constexpr int kBenchControls = 100;

void RunPass(GUIState& state, ControlIDHistory& history, int changingHint)
{
    InputEvent repaint;
    repaint.type = kInputEventRepaint;
    state.SetCurrentEvent(repaint);
    state.GetClipStack().BeginOnGUI(state.GetCurrentEvent());
    state.BeginOnGUI(&history);
    for (int i = 0; i < kBenchControls; ++i)
        benchmark::DoNotOptimize(
            state.GetControlID(i == kBenchControls / 2 ? changingHint : 1000 + i, kGUIFocusKeyboard));
    state.EndOnGUI();
    state.GetClipStack().EndOnGUI(state.GetCurrentEvent());
}

void BM_ControlIDsStableHints(benchmark::State& benchState)
{
    GUIState* state = CreateGUIState();
    ControlIDHistory history;
    for (auto _ : benchState)
        RunPass(*state, history, 7);
    benchState.counters["entries"] = (double)history.GetEntries().size();
    benchState.SetItemsProcessed(benchState.iterations() * kBenchControls);
    DestroyGUIState();
}
BENCHMARK(BM_ControlIDsStableHints)->Unit(benchmark::kNanosecond);

void BM_ControlIDsOneChangingHint(benchmark::State& benchState)
{
    GUIState* state = CreateGUIState();
    size_t longest = 0, last = 0;
    for (auto _ : benchState)
    {
        ControlIDHistory history;
        longest = 0;
        for (int pass = 0; pass < 10000; ++pass)
        {
            RunPass(*state, history, 1000000 + pass);
            longest = std::max(longest, history.GetEntries().size());
        }
        last = history.GetEntries().size();
    }
    benchState.counters["controls"] = kBenchControls;
    benchState.counters["entries_longest"] = (double)longest;
    benchState.counters["entries_after"] = (double)last;
    DestroyGUIState();
}
BENCHMARK(BM_ControlIDsOneChangingHint)->Unit(benchmark::kMillisecond)->Iterations(1);
} // namespace
