/*
 * Scores candidate velocities against nearby circles and wall segments, and searches for the
 * cheapest one in ever finer passes. The circles and segments have to be added first. The sampler
 * then prepares what depends on the agent's position and desired velocity, and the scoring of each
 * candidate reads that prepared state. A candidate pays for straying from the desired and the
 * current velocity, for moving towards the side a neighbour is heading to, and for an early
 * impact.
 */
#include "Runtime/Navigation/Crowd/ObstacleAvoidance.h"

#include "Runtime/Navigation/Core/NavMeshGeometry.h"
#include "Runtime/Navigation/Core/NavMeshVector.h"

#include <cfloat>
#include <cmath>

namespace
{
constexpr float kAvoidancePi = 3.14159265f;

float AvoidanceDist2D(const float* a, const float* b)
{
    const float dx = b[0] - a[0], dz = b[2] - a[2];
    return std::sqrt(dx * dx + dz * dz);
}
} // namespace

void ObstacleAvoidanceQuery::AddCircle(const float* centre, float radius, float weight, const float* vel,
                                       const float* dvel)
{
    // First come, first kept: a nearer circle added later does not displace an earlier one.
    if (m_CircleCount >= kMaxCircles)
        return;
    Circle& circle = m_Circles[m_CircleCount++];
    NavVCopy(circle.p, centre);
    circle.rad = radius;
    circle.weight = weight;
    NavVCopy(circle.vel, vel);
    NavVCopy(circle.dvel, dvel);
}

void ObstacleAvoidanceQuery::AddSegment(const float* p, const float* q)
{
    if (m_SegmentCount >= kMaxSegments)
        return;
    Segment& segment = m_Segments[m_SegmentCount++];
    NavVCopy(segment.p, p);
    NavVCopy(segment.q, q);
    segment.touch = 0;
}

void ObstacleAvoidanceQuery::Prepare(const float* pos, const float* dvel,
                                     const ObstacleAvoidanceParams& params, float vmax)
{
    for (int i = 0; i < m_CircleCount; ++i)
    {
        Circle& circle = m_Circles[i];
        NavVSub(circle.dp, circle.p, pos);
        // A circle on top of the agent gives no direction, so x is forced to 1 to leave a vector
        // that can be normalized.
        if (NavVLenSqr(circle.dp) < 1e-5f)
            circle.dp[0] = 1.0f;
        NavVNormalize(circle.dp);
        float dv[3];
        NavVSub(dv, circle.dvel, dvel);
        // The sign picks which perpendicular of dp becomes np, the side the circle wants to move
        // to relative to the agent. With dp (1,0,0) and dv (0,0,1), area is -1 and np is (0,0,1);
        // with dv (0,0,-1), area is 1 and np is (0,0,-1). Values near zero, as in a head-on
        // meeting, fall to the first case.
        const float area = dv[0] * circle.dp[2] - dv[2] * circle.dp[0];
        if (area < 0.01f)
        {
            circle.np[0] = -circle.dp[2];
            circle.np[2] = circle.dp[0];
        }
        else
        {
            circle.np[0] = circle.dp[2];
            circle.np[2] = -circle.dp[0];
        }
        circle.np[1] = 0.0f;
    }
    for (int i = 0; i < m_SegmentCount; ++i)
    {
        float t = 0.0f;
        // The limit is a squared distance, so a wall within 0.01 of the agent counts as touched.
        m_Segments[i].touch = distPointSegmentSqr2D(pos, m_Segments[i].p, m_Segments[i].q, t) < 1e-4f ? 1 : 0;
    }
    m_Params = params;
    // Both divisors must be nonzero. The sampler returns before this call for a tiny vmax, but
    // horizTime is taken as given.
    m_InvHorizTime = 1.0f / params.horizTime;
    m_InvVmax = 1.0f / vmax;
}

float ObstacleAvoidanceQuery::ProcessSample(const float* vcand, const float* pos, float radius,
                                            const float* vel, const float* dvel, float* timeToImpact) const
{
    float tmin = m_Params.horizTime;
    float side = 0.0f;
    for (int i = 0; i < m_CircleCount; ++i)
    {
        const Circle& circle = m_Circles[i];
        float vab[3];
        // The candidate relative to a blend of both current velocities: weight 1 subtracts the
        // circle's velocity alone, weight 0.5 the mean of the agent's and the circle's.
        vab[0] = vcand[0] - vel[0] - circle.weight * (circle.vel[0] - vel[0]);
        vab[1] = 0.0f;
        vab[2] = vcand[2] - vel[2] - circle.weight * (circle.vel[2] - vel[2]);
        // Large only when the candidate both approaches the circle and leans towards np. It is
        // added before the early exits below, so circles that are never hit count in the average
        // too.
        side += NavClamp(std::fmin(NavVDot2D(circle.dp, vab) * 0.5f + 0.5f, NavVDot2D(circle.np, vab) * 2.0f),
                         0.0f, 1.0f);
        float s[3];
        NavVSub(s, circle.p, pos);
        const float r = radius + circle.rad;
        const float a = NavVDot2D(vab, vab);
        if (a < 1e-4f)
            continue;
        const float b = NavVDot2D(vab, s);
        const float c = NavVDot2D(s, s) - r * r;
        const float disc = b * b - a * c;
        if (disc < 0.0f)
            continue;
        const float root = std::sqrt(disc);
        // Entry time of a point moving at vab into a circle of the summed radii. With s (4,0,0), r
        // 1 and vab (2,0,0): a 4, b 8, c 15, disc 4, so htmin is (8 - 2) / 4 = 1.5 seconds.
        float htmin = (b - root) / a;
        const float htmax = (b + root) / a;
        // The circles overlap already. The entry time in the past becomes a positive time that is
        // longer when moving apart: with r 1, s (0.5,0,0) and unit speed, approaching gives 0.25
        // and leaving 0.75, so leaving is cheaper.
        if (htmin < 0.0f && htmax > 0.0f)
            htmin = -htmin * 0.5f;
        if (htmin >= 0.0f && htmin < tmin)
            tmin = htmin;
    }
    float smin = m_Params.horizTime;
    for (int i = 0; i < m_SegmentCount; ++i)
    {
        const Segment& segment = m_Segments[i];
        float sdir[3];
        NavVSub(sdir, segment.q, segment.p);
        // For a touched wall only the direction matters. A candidate on the blocked side, or
        // parallel to the wall, impacts at time 0, which no later segment can lower; one on the
        // other side ignores this wall.
        if (segment.touch)
        {
            if (sdir[2] * vcand[0] - sdir[0] * vcand[2] <= 0.0f)
            {
                smin = 0.0f;
                break;
            }
            continue;
        }
        const float d = vcand[2] * sdir[0] - vcand[0] * sdir[2];
        if (std::fabs(d) < 1e-6f)
            continue;
        float w[3];
        NavVSub(w, pos, segment.p);
        // The ray from pos along vcand meets the segment's line after t seconds, at fraction u
        // from p to q. Hits behind the agent or beyond either end are dropped.
        const float t = (sdir[2] * w[0] - sdir[0] * w[2]) / d;
        if (t < 0.0f)
            continue;
        const float u = (vcand[2] * w[0] - vcand[0] * w[2]) / d;
        if (u < 0.0f || u > 1.0f)
            continue;
        smin = std::fmin(smin, t);
    }
    // Walls count at twice their impact time, so one hit after 0.5 seconds weighs like a circle
    // hit after 1.
    tmin = std::fmin(tmin, 2.0f * smin);
    if (m_CircleCount > 0)
        side /= (float)m_CircleCount;
    if (timeToImpact != nullptr)
        *timeToImpact = tmin;
    const float desired = m_Params.weightDesVel * AvoidanceDist2D(vcand, dvel) * m_InvVmax;
    const float current = m_Params.weightCurVel * AvoidanceDist2D(vcand, vel) * m_InvVmax;
    const float sidePenalty = m_Params.weightSide * side;
    // The 0.1 bounds the cost: before weighting it is 10 for an impact at time 0 and about 0.91 at
    // the full horizon.
    const float impact = m_Params.weightToi * (1.0f / (0.1f + tmin * m_InvHorizTime));
    return desired + current + sidePenalty + impact;
}

int ObstacleAvoidanceQuery::SampleVelocityAdaptive(const float* pos, float radius, float vmax,
                                                   const float* vel, const float* dvel, float* nvel,
                                                   const ObstacleAvoidanceParams& params)
{
    // With nothing to avoid, the desired velocity is returned as it is, without a clamp to vmax.
    if (m_CircleCount == 0 && m_SegmentCount == 0)
    {
        NavVCopy(nvel, dvel);
        return 0;
    }
    NavVSet(nvel, 0.0f, 0.0f, 0.0f);
    if (vmax < 1e-5f)
        return 0;
    Prepare(pos, dvel, params, vmax);

    constexpr int kMaxPatternDivs = 32;
    constexpr int kMaxPatternRings = 4;
    float pattern[(kMaxPatternDivs * kMaxPatternRings + 1) * 2];
    // The clamps keep the pattern inside its fixed array: at most 32 * 4 points plus the centre.
    const int divs = params.adaptiveDivs < 1
                         ? 1
                         : (params.adaptiveDivs > kMaxPatternDivs ? kMaxPatternDivs : params.adaptiveDivs);
    const int rings =
        params.adaptiveRings < 1
            ? 1
            : (params.adaptiveRings > kMaxPatternRings ? kMaxPatternRings : params.adaptiveRings);
    const int depth = params.adaptiveDepth;
    const float da = (1.0f / (float)divs) * kAvoidancePi * 2.0f;
    const float dang = std::atan2(dvel[2], dvel[0]);

    int patternCount = 0;
    pattern[patternCount * 2 + 0] = 0.0f;
    pattern[patternCount * 2 + 1] = 0.0f;
    ++patternCount;
    for (int j = 0; j < rings; ++j)
    {
        // Rings run from the outermost inwards, with radii 1, 2/3 and 1/3 for three rings. The
        // first spoke points along dvel, and odd rings are turned by half a step to fall between
        // the spokes of their neighbours.
        const float r = (float)(rings - j) / (float)rings;
        float a = dang + ((j & 1) ? 0.5f * da : 0.0f);
        for (int i = 0; i < divs; ++i)
        {
            pattern[patternCount * 2 + 0] = std::cos(a) * r;
            pattern[patternCount * 2 + 1] = std::sin(a) * r;
            ++patternCount;
            a += da;
        }
    }

    // The search starts at a scaled-down dvel and reaches the rest of the way: with velBias 0.7
    // and dvel at full speed, the first outer point ahead is 0.7 + 0.3 = 1 times vmax. The slack
    // in limitSqr keeps rounding from rejecting that point.
    float cr = vmax * (1.0f - params.velBias);
    float res[3] = {dvel[0] * params.velBias, 0.0f, dvel[2] * params.velBias};
    int samples = 0;
    const float limitSqr = (vmax + 0.001f) * (vmax + 0.001f);
    for (int k = 0; k < depth; ++k)
    {
        float minPenalty = FLT_MAX;
        float best[3] = {0.0f, 0.0f, 0.0f};
        for (int i = 0; i < patternCount; ++i)
        {
            const float candidate[3] = {res[0] + pattern[i * 2 + 0] * cr, 0.0f,
                                        res[2] + pattern[i * 2 + 1] * cr};
            if (candidate[0] * candidate[0] + candidate[2] * candidate[2] > limitSqr)
                continue;
            const float penalty = ProcessSample(candidate, pos, radius, vel, dvel);
            ++samples;
            if (penalty < minPenalty)
            {
                minPenalty = penalty;
                NavVCopy(best, candidate);
            }
        }
        // The next pass centres on this pass's winner with half the radius. If every candidate was
        // over the limit, best is still zero and the search goes on around standing still.
        NavVCopy(res, best);
        cr *= 0.5f;
    }
    NavVCopy(nvel, res);
    return samples;
}
