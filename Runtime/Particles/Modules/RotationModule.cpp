/*
 * Applies an angular velocity curve over the particle's age. Update adds it to the step's
 * rotational speed, while UpdateProcedural adds the whole turn since birth straight to the
 * rotation.
 */
#include "Runtime/Particles/Modules/RotationModule.h"

#include "Runtime/Particles/ParticleArrays.h"
#include "Runtime/Particles/XorShiftRandom.h"

void RotationModule::Update(ParticleArrays& particles, size_t fromIndex, size_t toIndex) const
{
    // Without the rotational speed array there is nowhere to collect the sum.
    if (!particles.UsesRotationalSpeed())
        return;
    if (curve.minMaxState == kMinMaxCurveScalar)
    {
        for (size_t i = fromIndex; i < toIndex; ++i)
            particles.rotationalSpeed[i] += curve.scalar;
        return;
    }
    for (size_t i = fromIndex; i < toIndex; ++i)
    {
        const float r =
            ParticleRandom01(particles.randomSeed[i], ParticleRandomProperty::kRotationOverLifetime);
        particles.rotationalSpeed[i] += curve.EvaluateInLoop(NormalizedParticleAge(particles, i), r);
    }
}

void RotationModule::UpdateProcedural(ParticleArrays& particles) const
{
    // The first integrals, once per call; the caches when valid, else the general polynomials.
    TwoSegmentPolynomialCurve cacheMax = curve.polynomialMax, cacheMin = curve.polynomialMin;
    PolynomialCurve polyMax, polyMin;
    const bool cached = curve.polynomialValid;
    if (cached)
    {
        cacheMax.Integrate();
        cacheMin.Integrate();
    }
    else
    {
        // Leaves every rotation as it was when the curve has no polynomial form.
        if (!curve.BuildPolynomialCurves(polyMax, polyMin))
            return;
        polyMax.Integrate();
        polyMin.Integrate();
    }
    const size_t count = particles.GetParticleCount();
    for (size_t i = 0; i < count; ++i)
    {
        const float life = particles.startLifetime[i];
        const float t = NormalizedParticleAge(particles, i);
        // The same property as in Update, so a particle gets the same blend in both forms.
        const float r =
            ParticleRandom01(particles.randomSeed[i], ParticleRandomProperty::kRotationOverLifetime);
        const float high = cached ? cacheMax.EvaluateIntegrated(t) : polyMax.EvaluateIntegrated(t);
        const float low = cached ? cacheMin.EvaluateIntegrated(t) : polyMin.EvaluateIntegrated(t);
        // Life turns the integral over normalized age into one over seconds: a constant 90 with
        // life 4 and t 0.5 integrates to 45 and adds 180, which is 90 for 2 s.
        particles.rotation[i] += life * (r * high + (1.0f - r) * low);
    }
}
