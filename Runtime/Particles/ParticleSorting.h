#pragma once

// The renderer's particle order: 32-bit keys paired with particle indices, sorted ascending
// (unstable), then the permutation applied in place by following its cycles, so the storage
// itself ends in the drawn order.
//
//   Distance         view depth * 40000 (far drawn first)
//   OldestInFront    age * 40000 (youngest drawn first)
//   YoungestInFront  age * -40000 (oldest drawn first)
//
// Conversions truncate toward zero and saturate at the 32-bit limits.

#include "Runtime/Core/Math/Vector3f.h"

#include <cstddef>
#include <cstdint>

class ParticleArrays;
struct ParticleRenderValues;

enum ParticleSortMode : int
{
    kParticleSortNone = 0,
    kParticleSortDistance = 1,
    kParticleSortOldestInFront = 2,
    kParticleSortYoungestInFront = 3,
};

struct ParticleSortKey
{
    int32_t key;
    uint32_t index;
};

// value truncated toward zero, clamped to the 32-bit range (NaN gives 0).
int32_t SaturatingParticleSortKey(double value);
// The keys of the particles for the mode; depthRow is the view-depth row of the matrix that
// takes simulation space to view space (distance sort only).
void ComputeParticleSortKeys(const ParticleArrays& particles, int mode, const Vector3f& depthRow,
                             ParticleSortKey* keys);
// Sorts keys[0..count) by key.
void SortParticleKeys(ParticleSortKey* keys, size_t count);
// Reorders the particles (and the values when given) as the sorted keys say; the keys are
// consumed.
void ApplyParticleOrder(ParticleArrays& particles, ParticleRenderValues* values, ParticleSortKey* keys,
                        size_t count);
// All three; any other mode leaves the order unchanged. The key table lives on the stack up to
// 248 particles.
void SortParticles(ParticleArrays& particles, ParticleRenderValues* values, int mode,
                   const Vector3f& depthRow);
