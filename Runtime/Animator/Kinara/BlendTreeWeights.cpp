/*
 * Turns a blend input into one weight per child, with one function for each blend type. The
 * one-dimensional function ramps between neighbouring thresholds, and the simple directional one
 * splits the input between the two child directions closest to it. The two freeform functions
 * share a scheme: store the input's offset from every child in points, let each listed neighbour
 * lower a child's weight, then normalise. They read tables prepared per pair of children. A
 * missing array or a child count of 0 makes a function return without writing, so callers set the
 * weights beforehand.
 */
#include "Runtime/Animator/Kinara/BlendTreeWeights.h"

#include "Runtime/Animator/Kinara/ControllerConstant.h"

#include <algorithm>
#include <cmath>

namespace kinara
{
namespace
{
constexpr float kPi = 3.14159265358979323846f;

// An exact test for a child without a direction; such children are kept away from the divisions by
// length and from the angle computation.
bool AtOrigin(const float2& p)
{
    return p.x == 0.0f && p.y == 0.0f;
}

// Weights that sum to 1; all equal when none is positive.
void Normalise(float* weights, uint32_t n)
{
    // The sum of 0 must be caught before dividing: four weights of 0 become 0.25 each, while 1,
    // 0.5 and 0.5 become 0.5, 0.25 and 0.25.
    float sum = 0.0f;
    for (uint32_t i = 0; i < n; ++i)
        sum += weights[i];
    if (sum > 0.0f)
    {
        for (uint32_t i = 0; i < n; ++i)
            weights[i] /= sum;
    }
    else
    {
        for (uint32_t i = 0; i < n; ++i)
            weights[i] = 1.0f / float(n);
    }
}
} // namespace

void ComputeBlend1dWeights(const Blend1dDataConstant& data, float* weights, float x)
{
    const uint32_t n = data.m_ChildThresholdCount;
    const float* t = data.m_ChildThresholdArray.Get();
    if (n == 0 || t == nullptr || weights == nullptr)
        return;
    // An input outside the thresholds is pulled to the nearer end, where that child takes full
    // weight. The max keeps the upper bound from falling below the lower one, which std::clamp
    // does not allow.
    x = std::clamp(x, t[0], std::max(t[0], t[n - 1]));
    // Thresholds 0, 1 and 3 with x = 2: child 0 gets 0 because the next threshold is already
    // passed, child 1 gets (3 - 2) / (3 - 1) = 0.5, and child 2 gets (2 - 1) / (3 - 1) = 0.5.
    for (uint32_t i = 0; i < n; ++i)
    {
        float weight;
        if (x >= t[i])
        {
            if (i == n - 1)
                weight = 1.0f;
            else if (t[i + 1] < x)
                weight = 0.0f;
            else if (t[i + 1] == t[i])
                weight = 0.0f; // no ramp: the later child holds the input
            else
                weight = (t[i + 1] - x) / (t[i + 1] - t[i]);
        }
        else
        {
            // Here x is below t[i]. The ramp is reached only when t[i - 1] is not above x, so its
            // divisor t[i] - t[i - 1] is positive even where other thresholds repeat.
            if (i == 0)
                weight = 1.0f;
            else if (t[i - 1] > x)
                weight = 0.0f;
            else
                weight = (x - t[i - 1]) / (t[i] - t[i - 1]);
        }
        weights[i] = weight;
    }
}

void ComputeBlendSimpleDirectional2dWeights(const Blend2dDataConstant& data, float* weights, float x, float y)
{
    const uint32_t n = data.m_ChildCount;
    const float2* p = data.m_ChildPositionArray.Get();
    if (weights == nullptr || p == nullptr || n == 0)
        return;
    // Later code writes just a few entries and one path returns early, so every weight must start
    // at 0.
    std::fill(weights, weights + n, 0.0f);
    if (n == 1)
    {
        weights[0] = 1.0f;
        return;
    }
    // An input at the centre has no direction to compare. The first child at the centre takes
    // everything; without one, the children share evenly.
    if (x == 0.0f && y == 0.0f)
    {
        for (uint32_t i = 0; i < n; ++i)
            if (AtOrigin(p[i]))
            {
                weights[i] = 1.0f;
                return;
            }
        std::fill(weights, weights + n, 1.0f / float(n));
        return;
    }

    int32_t centre = -1, left = -1, right = -1;
    // A score is the input's projection on a child's unit direction, so it cannot fall below minus
    // the input's length; the start value has to lie under that for a first child to be accepted.
    float leftScore = -100000.0f, rightScore = -100000.0f;
    for (uint32_t i = 0; i < n; ++i)
    {
        if (AtOrigin(p[i]))
        {
            if (centre >= 0)
                return; // two children at the centre: no weights
            centre = int32_t(i);
            continue;
        }
        const float length = std::sqrt(p[i].x * p[i].x + p[i].y * p[i].y);
        const float ux = p[i].x / length, uy = p[i].y / length;
        const float dot = ux * x + uy * y;
        // The sign tells on which side of the input a child lies; a child exactly in line falls
        // into the right group. Within a group the largest dot marks the smallest angle, and a tie
        // keeps the earlier child.
        const float cross = ux * y - uy * x;
        if (cross <= 0.0f)
        {
            if (dot > rightScore)
            {
                right = int32_t(i);
                rightScore = dot;
            }
        }
        else if (dot > leftScore)
        {
            left = int32_t(i);
            leftScore = dot;
        }
    }

    // Stays 1 when all child directions lie on one side of the input; the centre child, or an even
    // split, then takes the full weight.
    float remainder = 1.0f;
    if (left >= 0 && right >= 0)
    {
        const float2& pl = p[left];
        const float2& pr = p[right];
        const float det = pl.x * pr.y - pl.y * pr.x;
        const float scale = std::sqrt((pl.x * pl.x + pl.y * pl.y) * (pr.x * pr.x + pr.y * pr.y));
        float a = 0.0f, b = 0.0f;
        // The determinant equals the product of both lengths times the sine of the angle between
        // them, so comparing with that product tests the angle alone, whatever the distances.
        if (std::fabs(det) > 1e-6f * scale)
        {
            // Solves input = a * pl + b * pr. For pl (1, 0), pr (0, 1) and input (0.25, 0.5), a is
            // 0.25, b is 0.5 and the remainder 0.25.
            a = (x * pr.y - y * pr.x) / det;
            b = (pl.x * y - pl.y * x) / det;
        }
        else
        {
            // Both on one line through the centre: the nearer direction takes the input's
            // projection on it.
            const bool leftNearer = leftScore >= rightScore;
            const float2& q = leftNearer ? pl : pr;
            const float along = std::clamp((x * q.x + y * q.y) / (q.x * q.x + q.y * q.y), 0.0f, 1.0f);
            (leftNearer ? a : b) = along;
        }
        remainder = 1.0f - a - b;
        if (remainder < 0.0f)
        {
            // The input lies beyond the line joining the two children. The sum is above 1 here, so
            // the division is defined: 0.9 and 0.6 become 0.6 and 0.4.
            const float sum = a + b;
            a /= sum;
            b /= sum;
            remainder = 0.0f;
        }
        else if (remainder > 1.0f)
        {
            // A negative sum would push the remainder above 1, so both children drop out and the
            // centre gets everything.
            a = b = 0.0f;
            remainder = 1.0f;
        }
        weights[left] = a;
        weights[right] = b;
    }
    if (centre < 0)
    {
        // Without a centre child the remainder goes to all children, the two chosen ones included,
        // hence the addition. A remainder of 0.25 over four children adds 0.0625 to each.
        for (uint32_t i = 0; i < n; ++i)
            weights[i] += remainder / float(n);
    }
    else
        weights[centre] = remainder;
}

void ComputeBlendFreeformDirectional2dWeights(const Blend2dDataConstant& data, float* weights, float2* points,
                                              int32_t* /*scratch*/, float x, float y)
{
    const uint32_t n = data.m_ChildCount;
    const float2* p = data.m_ChildPositionArray.Get();
    const float* magnitude = data.m_ChildMagnitudeArray.Get();
    const float2* pairVector = data.m_ChildPairVectorArray.Get();
    const float* pairScale = data.m_ChildPairAvgMagInvArray.Get();
    const MotionNeighborList* neighbours = data.m_ChildNeighborListArray.Get();
    if (weights == nullptr || points == nullptr || n == 0 || p == nullptr || magnitude == nullptr ||
        pairVector == nullptr || pairScale == nullptr || neighbours == nullptr)
        return;
    const bool inputAtOrigin = x == 0.0f && y == 0.0f;
    const float m = std::sqrt(x * x + y * y);
    for (uint32_t i = 0; i < n; ++i)
    {
        // No angle exists when the input or the child has no direction, so it is stored as 0 and
        // just the difference in magnitude counts. The negated test also catches a magnitude that
        // is not a number.
        if (inputAtOrigin || AtOrigin(p[i]) || !(magnitude[i] > 0.0f))
        {
            points[i] = {0.0f, m - magnitude[i]};
            continue;
        }
        // Rounding can carry the quotient slightly past 1 or -1, where acos has no result.
        const float cosine = std::clamp((p[i].x * x + p[i].y * y) / (magnitude[i] * m), -1.0f, 1.0f);
        float angle = std::acos(cosine);
        // The cross product gives the angle its sign, positive when the input is counter-clockwise
        // of the child. For child (1, 0) of magnitude 1 and input (0, 2), the point is about
        // (1.571, 1).
        if (p[i].x * y - p[i].y * x < 0.0f)
            angle = -angle;
        points[i] = {angle, m - magnitude[i]};
    }
    for (uint32_t i = 0; i < n; ++i)
    {
        const float ai = points[i].x;
        const float di = points[i].y;
        float bound = 1.0f - std::trunc(std::fabs(ai)) / kPi;
        const MotionNeighborList& list = neighbours[i];
        for (uint32_t k = 0; k < list.m_Count; ++k)
        {
            const uint32_t j = list.m_NeighborArray[k];
            // Both pair tables hold n * n entries, with the pair from child i to neighbour j at i
            // + j * n; swapping the indices would read the opposite pair.
            const float2 v = pairVector[i + j * n];
            const float s = pairScale[i + j * n];
            float vx = v.x, u = ai;
            // A child at the centre has no angle of its own, so the stored pair angle is replaced
            // by one measured against the input. When i is at the centre its own angle ai is 0, so
            // the angular product vanishes and the neighbour's angle only widens the extent.
            if (AtOrigin(p[i]))
                vx = points[j].x;
            else if (AtOrigin(p[j]))
                vx = ai;
            else if (v.x == 0.0f || inputAtOrigin)
                u = v.x;
            // The squared extent is the divisor below; a pair with no extent sets no bound and is
            // skipped.
            const float extent = vx * vx + v.y * v.y;
            if (extent == 0.0f)
                continue;
            const float h = 1.0f - (v.y * s * di + vx * u) / extent;
            // No later neighbour can raise the bound again, so the search may stop.
            if (h <= 0.0f)
            {
                bound = 0.0f;
                break;
            }
            bound = std::min(bound, h);
        }
        weights[i] = bound;
    }
    Normalise(weights, n);
}

void ComputeBlendFreeformCartesian2dWeights(const Blend2dDataConstant& data, float* weights, float2* points,
                                            int32_t* /*scratch*/, float x, float y)
{
    const uint32_t n = data.m_ChildCount;
    const float2* p = data.m_ChildPositionArray.Get();
    const float2* pairVector = data.m_ChildPairVectorArray.Get();
    const float* pairScale = data.m_ChildPairAvgMagInvArray.Get();
    const MotionNeighborList* neighbours = data.m_ChildNeighborListArray.Get();
    if (weights == nullptr || points == nullptr || n == 0 || p == nullptr || pairVector == nullptr ||
        pairScale == nullptr || neighbours == nullptr)
        return;
    // Offsets from each child to the input; they are computed once here and reused for every
    // neighbour of that child.
    for (uint32_t i = 0; i < n; ++i)
        points[i] = {x - p[i].x, y - p[i].y};
    for (uint32_t i = 0; i < n; ++i)
    {
        float weight = 1.0f;
        const MotionNeighborList& list = neighbours[i];
        for (uint32_t k = 0; k < list.m_Count; ++k)
        {
            const uint32_t j = list.m_NeighborArray[k];
            if (j == i)
                continue;
            const float2 v = pairVector[i + j * n];
            // h is 1 when the input sits on child i and falls as it moves towards the neighbour.
            // An offset of (0.5, 0) with pair vector (2, 0) and scale 0.25 gives 1 - 0.25 * 1 =
            // 0.75. The lowest value over all neighbours wins.
            const float h = 1.0f - pairScale[i + j * n] * (points[i].x * v.x + points[i].y * v.y);
            if (h < 0.0f)
            {
                weight = 0.0f;
                break;
            }
            weight = std::min(weight, h);
        }
        weights[i] = weight;
    }
    // The bounds need not sum to 1, and all of them can be 0; this step then gives every child an
    // equal share.
    Normalise(weights, n);
}
} // namespace kinara
