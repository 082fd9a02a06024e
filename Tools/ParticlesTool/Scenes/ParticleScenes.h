#pragma once

// Particle systems set up for the particle tool, its tests and benchmarks: a simulation scene of
// varied systems whose arrays are checksummed, and single systems for the render modes.

#include <cstddef>
#include <cstdint>

class ParticleArrays;
class ParticleSystem;
class ParticleSystemRenderer;

// 64-bit FNV-1a over the bytes of every array of the particles, continuing from hash.
constexpr uint64_t kFnv1aOffsetBasis = 0xCBF29CE484222325ull;
uint64_t ChecksumParticles(const ParticleArrays& particles, uint64_t hash = kFnv1aOffsetBasis);

// System number index of the simulation scene: emission rates, bursts, lifetimes, speeds, sizes,
// gravity, colour over lifetime, a texture sheet and world or local simulation vary with it; the
// seed is fixed, so a run replays exactly.
void ConfigureSimulationSystem(ParticleSystem& system, int index);

// What the render tests and the tool draw: a looping fountain with a ranged start speed, size
// and lifetime and gravity, pointing along the system's z axis.
void ConfigureFountainSystem(ParticleSystem& system);
// The fountain fading out over each particle's life (colour over lifetime).
void AddFadeOut(ParticleSystem& system);
// A 4 x 2 texture sheet played once over each particle's life.
void AddSheetAnimation(ParticleSystem& system);
