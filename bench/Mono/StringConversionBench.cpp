// Managed-to-engine string conversion: the direct copy of short ASCII strings against the
// runtime's own UTF-8 conversion of the same strings, measured in the same run.
#include "Runtime/Mono/ScriptingStrings.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <mono/metadata/appdomain.h>
#include <string>

namespace
{
// Averages over `rounds`, which must be above zero. Each round builds and destroys its std::string
// inside the timed span, so both converters pay for the result's storage as well as for the
// conversion.
template <class Convert> double SecondsPerConversion(MonoString* managed, int rounds, Convert convert)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < rounds; ++i)
    {
        std::string text = convert(managed);
        benchmark::DoNotOptimize(text.data());
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / rounds;
}

std::string RuntimeConversion(MonoString* managed)
{
    // The runtime returns a buffer of its own that has to go back through mono_free, so the text
    // is copied out first. That copy and the free count as part of this route's cost.
    char* converted = mono_string_to_utf8(managed);
    std::string text(converted);
    mono_free(converted);
    return text;
}

void BM_ConvertAsciiString(benchmark::State& state)
{
    const std::string source(static_cast<size_t>(state.range(0)), 'a');
    MonoString* managed = mono_string_new(mono_domain_get(), source.c_str());
    constexpr int kRounds = 256;
    double fast = 0;
    double runtime = 0;
    for (auto _ : state)
    {
        const double fastSeconds = SecondsPerConversion(managed, kRounds, ConvertScriptingStringToUtf8);
        runtime += SecondsPerConversion(managed, kRounds, RuntimeConversion);
        fast += fastSeconds;
        // Back from seconds per conversion to the whole batch of 256, to agree with the item count
        // below.
        state.SetIterationTime(fastSeconds * kRounds);
    }
    // Above 1 the direct copy is the faster one.
    state.counters["runtime_over_host"] = runtime / fast;
    state.SetItemsProcessed(state.iterations() * kRounds);
}
BENCHMARK(BM_ConvertAsciiString)->Arg(16)->Arg(64)->Arg(256)->UseManualTime();
} // namespace
