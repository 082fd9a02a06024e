/*
 * Stores the particle module in one seam, so GetParticles reaches whichever module is installed at
 * the call.
 */
#include "Runtime/Modules/IParticles.h"

#include "Runtime/Core/Seam.h"

namespace
{
constinit Seam<IParticles> s_ParticlesSeam;
} // namespace

IParticles& GetParticles()
{
    return s_ParticlesSeam.Get();
}

IParticles* SetParticles(IParticles* particles)
{
    return s_ParticlesSeam.Set(particles);
}
