// Value blending of one layer's clip slots: 100 and 1,000 values over 2, 4 and 8 slots, in
// values x slots per second. Positions and rotations run apart from scales, which call powf per
// lane; the roofs of the same binary give the machine's bounds.
#include "Runtime/Animator/Kinara/ChainedAllocator.h"
#include "Runtime/Animator/Kinara/ValueArray.h"
#include "Runtime/Animator/Kinara/ValueBlending.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace kinara;

namespace
{
// Sets up one layer whose values are all of the given type and times only the blend. Every array
// comes from the local allocator, so the slots must not be used after this returns.
void BlendSlots(benchmark::State& state, uint32_t type)
{
    const uint32_t values = uint32_t(state.range(0));
    const uint32_t slots = uint32_t(state.range(1));
    memory::ChainedAllocator allocator(1 << 20);
    ValueArrayConstant* layout = CreateUniformValueArrayConstant(type, values, allocator);
    ValueArray* destination = CreateValueArray(*layout, allocator);
    ValueArray* defaults = CreateValueArray(*layout, allocator);
    ValueArrayMask* mask = CreateValueArrayMask(*layout, allocator);
    // With every value enabled, the blend can't skip any, and the item count below holds.
    ValueArrayMaskSetAll(*mask, true);
    std::vector<ValueArray*> inputs;
    std::vector<float> weights;
    for (uint32_t s = 0; s < slots; ++s)
    {
        ValueArray* slot = CreateValueArray(*layout, allocator);
        // Each loop runs over the count its type has in the layout. Rotations are not filled here
        // and keep what CreateValueArray gives them.
        for (uint32_t v = 0; v < slot->m_ScaleCount; ++v)
            slot->m_ScaleValues[v] = float4(1.0f + 0.01f * float(s), 2.0f, 0.5f, 1.0f);
        for (uint32_t v = 0; v < slot->m_PositionCount; ++v)
            slot->m_PositionValues[v] = float4(float(s), 1.0f, 2.0f, 0.0f);
        inputs.push_back(slot);
        // The weights add up to 0.9 at any slot count (four slots get 0.225 each), so the slots
        // alone never make a full weight.
        weights.push_back(0.9f / float(slots));
    }
    for (auto _ : state)
    {
        BlendValueSlots(defaults, *destination, inputs.data(), weights.data(), slots, *mask);
        benchmark::DoNotOptimize(destination->m_FloatCount);
        benchmark::ClobberMemory();
    }
    // The cast comes first so that the whole product is computed in 64 bits.
    state.SetItemsProcessed(int64_t(state.iterations()) * values * slots);
}

void BM_BlendPositionSlots(benchmark::State& state)
{
    BlendSlots(state, kPositionType);
}
void BM_BlendRotationSlots(benchmark::State& state)
{
    BlendSlots(state, kQuaternionType);
}
void BM_BlendScaleSlots(benchmark::State& state)
{
    BlendSlots(state, kScaleType);
}

void Sizes(benchmark::internal::Benchmark* b)
{
    // Six rows for each type, from 200 to 8,000 blended values per iteration.
    for (int values : {100, 1000})
        for (int slots : {2, 4, 8})
            b->Args({values, slots});
}
} // namespace

BENCHMARK(BM_BlendPositionSlots)->Apply(Sizes);
BENCHMARK(BM_BlendRotationSlots)->Apply(Sizes);
BENCHMARK(BM_BlendScaleSlots)->Apply(Sizes);
