/*
 * Turns three per-axis force curves into velocity changes, either step by step or in closed form.
 * Update adds force times dt for a range of particles, while UpdateProcedural works out the whole
 * effect up to each particle's age and adds it to position and velocity in one go. Both take the
 * matrix from GetForceMatrix, and CalculateProceduralBounds gives the box for the closed form.
 */
#include "Runtime/Particles/Modules/ForceModule.h"

#include "Runtime/Particles/ParticleArrays.h"
#include "Runtime/Particles/ParticleSystemModule.h"
#include "Runtime/Particles/ParticleSystemState.h"

namespace
{
// The first and second integrals of one axis' two curves, prepared once per call.
struct DoubleIntegratedAxis
{
    // The suffix 1 marks curves integrated once, 2 those integrated twice. Prepare fills either
    // the cache set or the poly set, and cached tells First and Second which one to read.
    TwoSegmentPolynomialCurve cacheMax1, cacheMin1, cacheMax2, cacheMin2;
    PolynomialCurve polyMax1, polyMin1, polyMax2, polyMin2;
    bool cached = false;

    // Integration works in place, so each order needs its own copy of the curve. Returns false
    // when the curve cannot be built as polynomials; First and Second must not be used then.
    bool Prepare(const MinMaxCurve& curve, bool useCaches)
    {
        cached = useCaches;
        if (cached)
        {
            cacheMax1 = cacheMax2 = curve.polynomialMax;
            cacheMin1 = cacheMin2 = curve.polynomialMin;
            cacheMax1.Integrate();
            cacheMin1.Integrate();
            cacheMax2.DoubleIntegrate();
            cacheMin2.DoubleIntegrate();
            return true;
        }
        if (!curve.BuildPolynomialCurves(polyMax1, polyMin1))
            return false;
        polyMax2 = polyMax1;
        polyMin2 = polyMin1;
        polyMax1.Integrate();
        polyMin1.Integrate();
        polyMax2.DoubleIntegrate();
        polyMin2.DoubleIntegrate();
        return true;
    }
    // Gives the integral from birth to normalized age t. Since r stays fixed for a particle,
    // blending the two integrals equals integrating the blended curve.
    float First(float t, float r) const
    {
        const float high = cached ? cacheMax1.EvaluateIntegrated(t) : polyMax1.EvaluateIntegrated(t);
        const float low = cached ? cacheMin1.EvaluateIntegrated(t) : polyMin1.EvaluateIntegrated(t);
        return r * high + (1.0f - r) * low;
    }
    float Second(float t, float r) const
    {
        const float high =
            cached ? cacheMax2.EvaluateDoubleIntegrated(t) : polyMax2.EvaluateDoubleIntegrated(t);
        const float low =
            cached ? cacheMin2.EvaluateDoubleIntegrated(t) : polyMin2.EvaluateDoubleIntegrated(t);
        return r * high + (1.0f - r) * low;
    }
};

// The force's space into the simulation's: L for a local force in a world simulation, L's
// inverse for a world force in a local one.
bool GetForceMatrix(bool moveWithTransform, bool inWorldSpace, const Matrix4x4f& localToWorld, Matrix4x4f& m)
{
    if (!moveWithTransform && !inWorldSpace)
    {
        m = localToWorld;
        return true;
    }
    if (moveWithTransform && inWorldSpace)
    {
        InvertMatrix4x4Affine(localToWorld, m);
        return true;
    }
    // Both spaces agree, so m is left unset; callers must check the result before they use it.
    return false;
}
} // namespace

void ForceModule::Update(const ParticleSystemSerializedState& settings,
                         const ParticleSystemRuntimeState& state, ParticleArrays& particles, size_t fromIndex,
                         size_t toIndex, float dt)
{
    Matrix4x4f m;
    const bool transform = GetForceMatrix(settings.moveWithTransform, inWorldSpace, state.localToWorld, m);
    const MinMaxCurve* axes[3] = {&x, &y, &z};
    const bool allScalar = x.minMaxState == kMinMaxCurveScalar && y.minMaxState == kMinMaxCurveScalar &&
                           z.minMaxState == kMinMaxCurveScalar;
    // The choice of evaluation is made once for all three axes: a single axis without valid
    // polynomials sends all of them to the key curves.
    const bool allPolynomial = x.polynomialValid && y.polynomialValid && z.polynomialValid;
    const bool allRandom = x.UsesMinCurve() && y.UsesMinCurve() && z.UsesMinCurve();
    for (size_t i = fromIndex; i < toIndex; ++i)
    {
        Vector3f f;
        if (randomizePerFrame)
        {
            // Each particle takes three generator steps here, so the values depend on the order
            // and number of particles updated before it.
            const float t = NormalizedParticleAge(particles, i);
            for (int a = 0; a < 3; ++a)
                f[a] = axes[a]->Evaluate(t, random.Next01());
        }
        else if (allScalar)
            f = Vector3f(x.scalar, y.scalar, z.scalar);
        else
        {
            const float t = NormalizedParticleAge(particles, i);
            // These values come from the particle's seed and stay the same from step to step.
            // UpdateProcedural asks for the same property, so both forms blend with the same
            // weights.
            float r[3];
            ParticleRandom3(particles.randomSeed[i], ParticleRandomProperty::kForceOverLifetime, r[0], r[1],
                            r[2]);
            for (int a = 0; a < 3; ++a)
            {
                const MinMaxCurve& curve = *axes[a];
                if (allPolynomial && allRandom)
                    f[a] = r[a] * MinMaxCurve::EvaluateCache(curve.polynomialMax, t) +
                           (1.0f - r[a]) * MinMaxCurve::EvaluateCache(curve.polynomialMin, t);
                else if (allPolynomial)
                    f[a] = MinMaxCurve::EvaluateCache(curve.polynomialMax, t);
                else
                    f[a] = curve.EvaluateKeyCurves(t, r[a]);
            }
        }
        if (transform)
            f = m.MultiplyVector3(f);
        particles.velocity[i] += f * dt;
    }
}

void ForceModule::UpdateProcedural(const ParticleSystemSerializedState& settings,
                                   const ParticleSystemRuntimeState& state, ParticleArrays& particles) const
{
    Matrix4x4f m;
    const bool transform = GetForceMatrix(settings.moveWithTransform, inWorldSpace, state.localToWorld, m);
    const MinMaxCurve* axes[3] = {&x, &y, &z};
    const bool useCaches = x.polynomialValid && y.polynomialValid && z.polynomialValid;
    DoubleIntegratedAxis integrals[3];
    // Every axis is prepared before the first particle is touched, so a failure on one axis leaves
    // all particles unchanged.
    for (int a = 0; a < 3; ++a)
        if (!integrals[a].Prepare(*axes[a], useCaches))
            return;
    const size_t count = particles.GetParticleCount();
    for (size_t i = 0; i < count; ++i)
    {
        const float life = particles.startLifetime[i];
        const float t = NormalizedParticleAge(particles, i);
        float r[3];
        ParticleRandom3(particles.randomSeed[i], ParticleRandomProperty::kForceOverLifetime, r[0], r[1],
                        r[2]);
        Vector3f dv, dp;
        for (int a = 0; a < 3; ++a)
        {
            // The curves run over normalized age, so going back to seconds takes one factor of
            // life per integration. With a constant force of 2, life 4 and t 0.5 (age 2 s), the
            // first integral is 1 and dv is 4; the second is 0.25 and dp is 16 * 0.25 = 4, the
            // same as half of 2 * 2 * 2.
            dv[a] = life * integrals[a].First(t, r[a]);
            dp[a] = life * life * integrals[a].Second(t, r[a]);
        }
        if (transform)
        {
            dv = m.MultiplyVector3(dv);
            dp = m.MultiplyVector3(dp);
        }
        // dp holds the force's share alone; the distance covered by the start velocity is not part
        // of it.
        particles.position[i] += dp;
        particles.velocity[i] += dv;
    }
}

void ForceModule::CalculateProceduralBounds(Vector3f& boxMin, Vector3f& boxMax, const Matrix4x4f& matrix,
                                            float longestLifetime) const
{
    const MinMaxCurve* axes[3] = {&x, &y, &z};
    // Displacement grows with the square of the lifetime, so the longest one gives the widest box.
    // A range of -0.5 to 1 with lifetime 3 becomes -4.5 to 9.
    const float squared = longestLifetime * longestLifetime;
    for (int a = 0; a < 3; ++a)
    {
        float low, high;
        axes[a]->GetDoubleIntegratedRange(low, high);
        boxMin[a] = low * squared;
        boxMax[a] = high * squared;
    }
    if (inWorldSpace)
        ModuleBoundsToLocalSpace(boxMin, boxMax, matrix);
}
