/*
 * Turns three per-axis curves into particle velocity, either step by step or in closed form.
 * Update samples the curves at a particle's normalized age and adds the result to
 * animatedVelocity. UpdateProcedural also integrates the curves from birth to that age and moves
 * the position by the integral, so no earlier steps are needed. Both take their blend factors from
 * the particle's stored seed under the same property tag, and both turn the result into simulation
 * space before adding it. CalculateProceduralBounds gives the matching box from the integrals'
 * extremes.
 */
#include "Runtime/Particles/Modules/VelocityModule.h"

#include "Runtime/Particles/ParticleArrays.h"
#include "Runtime/Particles/ParticleSystemModule.h"
#include "Runtime/Particles/ParticleSystemState.h"
#include "Runtime/Particles/XorShiftRandom.h"

namespace
{
// r weighs the max curve and 1 - r the min curve: with max 4, min 0 and r = 0.25 the result is 1.
float BlendCaches(const MinMaxCurve& curve, float t, float r)
{
    return MinMaxCurve::EvaluateCache(curve.polynomialMax, t) * r +
           (1.0f - r) * MinMaxCurve::EvaluateCache(curve.polynomialMin, t);
}

// The first integrals of one axis' two curves, prepared once per call.
struct IntegratedAxis
{
    TwoSegmentPolynomialCurve cacheMax, cacheMin;
    PolynomialCurve polyMax, polyMin;
    bool cached = false;

    // Returns false when the curve cannot be built as polynomials; Evaluate may be used only after
    // a true result. useCaches must hold for the curve, as the caches are taken without a check
    // here.
    bool Prepare(const MinMaxCurve& curve, bool useCaches)
    {
        cached = useCaches;
        if (cached)
        {
            // Integrate changes a curve in place, so it works on copies and the module's own
            // caches stay velocities.
            cacheMax = curve.polynomialMax;
            cacheMin = curve.polynomialMin;
            cacheMax.Integrate();
            cacheMin.Integrate();
            return true;
        }
        if (!curve.BuildPolynomialCurves(polyMax, polyMin))
            return false;
        polyMax.Integrate();
        polyMin.Integrate();
        return true;
    }
    // Uses the same weights as BlendCaches, so a particle's displacement belongs to the same blend
    // as its velocity.
    float Evaluate(float t, float r) const
    {
        const float high = cached ? cacheMax.EvaluateIntegrated(t) : polyMax.EvaluateIntegrated(t);
        const float low = cached ? cacheMin.EvaluateIntegrated(t) : polyMin.EvaluateIntegrated(t);
        return high * r + low * (1.0f - r);
    }
};
} // namespace

void VelocityModule::Update(const ParticleSystemSerializedState& settings,
                            const ParticleSystemRuntimeState& state, ParticleArrays& particles,
                            size_t fromIndex, size_t toIndex) const
{
    Matrix4x4f m;
    // m is read below only when this returns true.
    const bool transform =
        GetModuleToSimulationMatrix(!settings.moveWithTransform, inWorldSpace, state.localToWorld, m);
    const MinMaxCurve* axes[3] = {&x, &y, &z};
    // With three constants neither age nor random numbers matter, so the loop skips both.
    const bool allScalar = x.minMaxState == kMinMaxCurveScalar && y.minMaxState == kMinMaxCurveScalar &&
                           z.minMaxState == kMinMaxCurveScalar;
    // One answer for all three axes: a single axis without a valid cache sends every axis to its
    // key curves.
    const bool allPolynomial = x.polynomialValid && y.polynomialValid && z.polynomialValid;
    const bool allRandom = x.UsesMinCurve() && y.UsesMinCurve() && z.UsesMinCurve();
    for (size_t i = fromIndex; i < toIndex; ++i)
    {
        Vector3f v;
        if (allScalar)
            v = Vector3f(x.scalar, y.scalar, z.scalar);
        else
        {
            const float t = NormalizedParticleAge(particles, i);
            float r[3];
            ParticleRandom3(particles.randomSeed[i], ParticleRandomProperty::kVelocityOverLifetime, r[0],
                            r[1], r[2]);
            for (int a = 0; a < 3; ++a)
            {
                const MinMaxCurve& curve = *axes[a];
                if (allPolynomial && allRandom)
                    v[a] = BlendCaches(curve, t, r[a]);
                else if (!allPolynomial)
                    v[a] = curve.EvaluateKeyCurves(t, r[a]);
                else
                    // Mixed modes over caches: every axis follows its max cache alone.
                    v[a] = MinMaxCurve::EvaluateCache(curve.polynomialMax, t);
            }
        }
        if (transform)
            v = m.MultiplyVector3(v);
        particles.animatedVelocity[i] += v;
    }
}

void VelocityModule::UpdateProcedural(const ParticleSystemSerializedState& settings,
                                      const ParticleSystemRuntimeState& state,
                                      ParticleArrays& particles) const
{
    Matrix4x4f m;
    const bool transform =
        GetModuleToSimulationMatrix(!settings.moveWithTransform, inWorldSpace, state.localToWorld, m);
    const MinMaxCurve* axes[3] = {&x, &y, &z};
    const bool useCaches = x.polynomialValid && y.polynomialValid && z.polynomialValid;
    IntegratedAxis integrals[3];
    // Every axis is prepared before the first particle is touched, so a failure leaves all
    // particles unchanged rather than moved along some axes.
    for (int a = 0; a < 3; ++a)
        if (!integrals[a].Prepare(*axes[a], useCaches))
            return;
    const size_t count = particles.GetParticleCount();
    for (size_t i = 0; i < count; ++i)
    {
        const float t = NormalizedParticleAge(particles, i);
        const float life = particles.startLifetime[i];
        float r[3];
        ParticleRandom3(particles.randomSeed[i], ParticleRandomProperty::kVelocityOverLifetime, r[0], r[1],
                        r[2]);
        Vector3f offset, velocity;
        for (int a = 0; a < 3; ++a)
        {
            // The integral runs over normalized age, so the lifetime scales it back to seconds. A
            // constant velocity of 2 with a lifetime of 5 at t = 0.4 integrates to 0.8 and gives
            // an offset of 4, which is 2 seconds at speed 2.
            offset[a] = life * integrals[a].Evaluate(t, r[a]);
            velocity[a] = axes[a]->Evaluate(t, r[a]);
        }
        if (transform)
        {
            offset = m.MultiplyVector3(offset);
            velocity = m.MultiplyVector3(velocity);
        }
        // The offset covers the whole age, so position must hold the birth position on entry; a
        // second call on the same data would add the path twice.
        particles.position[i] += offset;
        particles.animatedVelocity[i] += velocity;
    }
}

void VelocityModule::CalculateProceduralBounds(Vector3f& boxMin, Vector3f& boxMax, const Matrix4x4f& matrix,
                                               float time) const
{
    const MinMaxCurve* axes[3] = {&x, &y, &z};
    for (int a = 0; a < 3; ++a)
    {
        float low, high;
        axes[a]->GetIntegratedRange(low, high);
        // The range is per unit of normalized age: -0.5 to 2 over 3 seconds becomes -1.5 to 6.
        boxMin[a] = low * time;
        boxMax[a] = high * time;
    }
    if (inWorldSpace)
        ModuleBoundsToLocalSpace(boxMin, boxMax, matrix);
}
