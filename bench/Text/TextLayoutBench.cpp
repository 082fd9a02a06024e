// Layout of 10,000 short labels: each laid out afresh, and each found in the layout cache (a
// screen of labels asked for again every frame).

#include "Runtime/Text/TextLayoutCache.h"
#include "Runtime/Text/TextLayoutGenerator.h"
#include "bench/Text/TextBenchSupport.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace
{
constexpr int kTextBenchStrings = 10000;

std::vector<std::vector<uint16_t>> MakeTextBenchLabels(int count)
{
    std::vector<std::vector<uint16_t>> labels;
    for (int i = 0; i < count; ++i)
    {
        const std::string text = "Score " + std::to_string(i);
        labels.emplace_back(text.begin(), text.end());
    }
    return labels;
}

void BM_TextLayoutUncached(benchmark::State& state)
{
    TextBenchFont bench(16);
    const std::vector<std::vector<uint16_t>> labels = MakeTextBenchLabels(kTextBenchStrings);
    dynamic_array<UIVertex> vertices(MemoryLabel::TempAlloc);
    for (auto _ : state)
        for (const std::vector<uint16_t>& label : labels)
        {
            TextLayoutSettings settings;
            settings.text = label.data();
            settings.length = (int)label.size();
            settings.font = bench.font;
            settings.extents = Vector2f(0.0f, 3.4028235e38f);
            TextLayoutGenerator generator(settings, vertices);
            generator.Prepare();
            generator.Run();
            benchmark::DoNotOptimize(generator.GetBounds());
        }
    state.SetItemsProcessed(state.iterations() * kTextBenchStrings);
}
BENCHMARK(BM_TextLayoutUncached)->Unit(benchmark::kMillisecond);

// A screen of N labels found again until 10,000 lookups were made; the search is linear in N.
void BM_TextLayoutCached(benchmark::State& state)
{
    TextBenchFont bench(16);
    const int screen = (int)state.range(0);
    const std::vector<std::vector<uint16_t>> labels = MakeTextBenchLabels(screen);
    for (const std::vector<uint16_t>& label : labels)
    {
        TextLayoutKey key;
        key.text = label.data();
        key.length = (int)label.size();
        key.font = bench.font;
        TextLayoutCache::Get(key);
    }
    for (auto _ : state)
        for (int i = 0; i < kTextBenchStrings; ++i)
        {
            const std::vector<uint16_t>& label = labels[(size_t)(i % screen)];
            TextLayoutKey key;
            key.text = label.data();
            key.length = (int)label.size();
            key.font = bench.font;
            benchmark::DoNotOptimize(TextLayoutCache::Get(key));
        }
    state.SetItemsProcessed(state.iterations() * kTextBenchStrings);
}
BENCHMARK(BM_TextLayoutCached)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);
} // namespace
