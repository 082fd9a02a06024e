#pragma once

// The particle code's random numbers: Marsaglia's xorshift128, and the scheme by which a
// particle draws values that stay fixed over its life without storing them (a fresh generator
// seeded with the particle's seed plus a constant of the property, one step per value).

#include <bit>
#include <cstdint>

// [0, 1] from one step, both ends possible: the low 23 bits times 1 / 8388607.
inline float Random01(uint32_t step)
{
    return float(step & 0x7FFFFFu) * std::bit_cast<float>(0x34000001u);
}

// The colour-blend byte of one step.
inline uint8_t RandomColorByte(uint32_t step)
{
    return uint8_t((step >> 15) & 0xFFu);
}

struct XorShiftRandom
{
    uint32_t x, y, z, w;

    explicit XorShiftRandom(uint32_t seed = 0) { Seed(seed); }

    // Seed 0 gives (0, 1, 0x6C078966, 0x714ACB3F).
    void Seed(uint32_t seed)
    {
        x = seed;
        y = x * 1812433253u + 1u;
        z = y * 1812433253u + 1u;
        w = z * 1812433253u + 1u;
    }
    uint32_t Next()
    {
        const uint32_t t = x ^ (x << 11);
        x = y;
        y = z;
        z = w;
        w = w ^ (w >> 19) ^ t ^ (t >> 8);
        return w;
    }
    float Next01() { return Random01(Next()); }
    // t = 0 gives max, t = 1 min.
    float Range(float min, float max)
    {
        const float t = Next01();
        return min * t + (1.0f - t) * max;
    }
};

// The first step of a generator freshly seeded with seed, without building one.
inline uint32_t FirstRandomStep(uint32_t seed)
{
    const uint32_t w0 = seed * 0x6AB51B9Du + 0x714ACB3Fu;
    const uint32_t t = seed ^ (seed << 11);
    return w0 ^ (w0 >> 19) ^ t ^ (t >> 8);
}

// A particle's fixed value of one property (seed: the particle's random seed).
inline float ParticleRandom01(uint32_t particleSeed, uint32_t property)
{
    return Random01(FirstRandomStep(particleSeed + property));
}

// The property constants: no two properties of a particle share a stream.
namespace ParticleRandomProperty
{
constexpr uint32_t kStartSpeed = 0x96AA4DE3u;
constexpr uint32_t kVelocityOverLifetime = 0xE0FBD834u; // three steps: x, y, z
constexpr uint32_t kVelocityClamp = 0x13371337u;        // three steps
constexpr uint32_t kForceOverLifetime = 0x12460F3Bu;    // three steps
constexpr uint32_t kRotationOverLifetime = 0x6AED452Eu;
constexpr uint32_t kRotationBySpeed = 0xDEC4AEA1u;
constexpr uint32_t kColorOverLifetime = 0x591BC05Cu; // colour-blend byte
constexpr uint32_t kColorBySpeed = 0x40EB95E4u;      // colour-blend byte
constexpr uint32_t kSizeOverLifetime = 0x8D2C8431u;
constexpr uint32_t kSizeBySpeed = 0xF3857F6Fu;
constexpr uint32_t kSheetFrameCurve = 0x13740583u;
constexpr uint32_t kSheetRandomRow = 0xAF502044u;
constexpr uint32_t kMeshOfMeshParticle = 0xBC524E5Fu;
} // namespace ParticleRandomProperty

// The seed of a system whose randomSeed is 0: a global counter from 4919, raised before each
// use (the first seed handed out is 4920). Main thread.
uint32_t NextParticleSystemSeed();
// Puts the counter back to 4919 (tests and tools that replay a run).
void ResetParticleSystemSeeds();

// Three fixed values of one property (x, y, z from the first three steps).
inline void ParticleRandom3(uint32_t particleSeed, uint32_t property, float& outX, float& outY, float& outZ)
{
    XorShiftRandom random(particleSeed + property);
    outX = random.Next01();
    outY = random.Next01();
    outZ = random.Next01();
}
