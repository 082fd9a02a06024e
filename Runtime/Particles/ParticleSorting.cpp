/*
 * Puts particles into draw order by sorting small key and index pairs, then moving the particle
 * data in place. SortParticles runs the three steps on one key table: keys are computed in storage
 * order, sorted, and used up as the permutation is applied. Render values get the same swaps, so
 * both stay matched by index.
 */
#include "Runtime/Particles/ParticleSorting.h"

#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Particles/ParticleArrays.h"
#include "Runtime/Particles/ParticleRenderValues.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
constexpr double kParticleSortScale = 40000.0;
constexpr size_t kStackSortKeys = 248;
} // namespace

int32_t SaturatingParticleSortKey(double value)
{
    // NaN differs from itself. It must be caught first, as it passes both limit tests and casting
    // it is undefined.
    if (!(value == value))
        return 0;
    // Tested before the cast, which is undefined out of range. A depth of 60000 gives 2.4e9 and
    // saturates.
    if (value >= double(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (value <= double(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return int32_t(value);
}

void ComputeParticleSortKeys(const ParticleArrays& particles, int mode, const Vector3f& depthRow,
                             ParticleSortKey* keys)
{
    const size_t count = particles.GetParticleCount();
    for (size_t i = 0; i < count; ++i)
    {
        double value;
        if (mode == kParticleSortDistance)
            value = double(Dot(depthRow, particles.position[i])) * kParticleSortScale;
        else
        {
            // An age of 0.5 seconds gives the key 20000, or -20000 for youngest in front.
            const double age = double(particles.startLifetime[i] - particles.lifetime[i]);
            value = age * (mode == kParticleSortOldestInFront ? kParticleSortScale : -kParticleSortScale);
        }
        keys[i] = ParticleSortKey{SaturatingParticleSortKey(value), uint32_t(i)};
    }
}

void SortParticleKeys(ParticleSortKey* keys, size_t count)
{
    std::sort(keys, keys + count,
              [](const ParticleSortKey& a, const ParticleSortKey& b) { return a.key < b.key; });
}

void ApplyParticleOrder(ParticleArrays& particles, ParticleRenderValues* values, ParticleSortKey* keys,
                        size_t count)
{
    // Position i takes the particle keys[i].index names; each cycle is walked once, and an
    // entry is marked done by pointing it at itself.
    for (size_t i = 0; i < count; ++i)
    {
        if (keys[i].index == i)
            continue;
        // Example: A B C with indices 2, 0, 1. Swapping 0 and 2 gives C B A, swapping 2 and 1
        // gives C A B, and the entry naming i ends the cycle.
        size_t current = i;
        while (keys[current].index != i)
        {
            const size_t next = keys[current].index;
            particles.Swap(current, next);
            if (values != nullptr)
                values->Swap(current, next);
            keys[current].index = uint32_t(current);
            current = next;
        }
        keys[current].index = uint32_t(current);
    }
}

void SortParticles(ParticleArrays& particles, ParticleRenderValues* values, int mode,
                   const Vector3f& depthRow)
{
    if (mode != kParticleSortDistance && mode != kParticleSortOldestInFront &&
        mode != kParticleSortYoungestInFront)
        return;
    const size_t count = particles.GetParticleCount();
    if (count < 2)
        return;
    ParticleSortKey stackKeys[kStackSortKeys];
    ParticleSortKey* keys = stackKeys;
    if (count > kStackSortKeys)
        keys = static_cast<ParticleSortKey*>(
            AllocateWithLabel(count * sizeof(ParticleSortKey), 16, MemoryLabel::TempAlloc));
    ComputeParticleSortKeys(particles, mode, depthRow, keys);
    SortParticleKeys(keys, count);
    ApplyParticleOrder(particles, values, keys, count);
    // A pointer other than the stack table means it was allocated above.
    if (keys != stackKeys)
        FreeWithLabel(keys, MemoryLabel::TempAlloc);
}
