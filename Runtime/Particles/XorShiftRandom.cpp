/*
 * Hands out consecutive seeds from one unlocked counter, so the order of calls decides who gets
 * which seed.
 */
#include "Runtime/Particles/XorShiftRandom.h"

namespace
{
constexpr uint32_t kFirstParticleSystemSeed = 4919u;
uint32_t s_ParticleSystemSeed = kFirstParticleSystemSeed;
} // namespace

uint32_t NextParticleSystemSeed()
{
    return ++s_ParticleSystemSeed;
}

void ResetParticleSystemSeeds()
{
    s_ParticleSystemSeed = kFirstParticleSystemSeed;
}
