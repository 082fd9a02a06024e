/*
 * Checks the float4 and xform kernels in three ways: the SSE2 and scalar forms against each other
 * bit for bit, results against values worked out by hand, and a hash of the output bytes against a
 * fixed constant. One list of quaternions feeds both the bit comparison and the hash, so changing,
 * adding or reordering its entries also changes the expected hash.
 */
#include "Runtime/Animator/Kinara/Float4Math.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>

using kinara::float4;
using kinara::xform;

namespace
{
// The lane and scalar forms give the same bits: both use IEEE square roots and divisions, which
// every x86-64 processor rounds alike (the estimate instructions do not).
void ExpectSameBits(const float4& lanes, const float4& plain)
{
    for (int i = 0; i < 4; ++i)
    {
        // Comparing the raw bits is stricter than ==: it tells 0.0 from -0.0, and it lets a NaN
        // match a NaN of the same bits.
        uint32_t a, b;
        std::memcpy(&a, &lanes[i], 4);
        std::memcpy(&b, &plain[i], 4);
        EXPECT_EQ(a, b) << "lane " << i << ": " << lanes[i] << " vs " << plain[i];
    }
}

// Unit and non-unit values are mixed so that Normalize has work to do: (3, -4, 12, 0) has length
// 13, and the last entry has length 0.0025.
const float4 kQuaternions[] = {
    {0.0f, 0.0f, 0.0f, 1.0f},    {0.5f, 0.5f, 0.5f, 0.5f},   {0.1f, -0.7f, 0.2f, 0.3f},
    {-0.9f, 0.05f, 0.4f, -0.1f}, {3.0f, -4.0f, 12.0f, 0.0f}, {1e-3f, 2e-3f, -5e-4f, 1e-3f},
};
} // namespace

#if defined(__SSE2__)
TEST(KinaraMath, LaneAndScalarFormsAgree)
{
    // The quaternion product depends on the order of its factors, so the loops try all 36 ordered
    // pairs.
    for (const float4& a : kQuaternions)
        for (const float4& b : kQuaternions)
        {
            SCOPED_TRACE(::testing::Message()
                         << a.x << "," << a.y << "," << a.z << "," << a.w << " / " << b.x);
            EXPECT_EQ(kinara::sse2::Dot(a, b), kinara::scalar::Dot(a, b));
            ExpectSameBits(kinara::sse2::QuatMul(a, b), kinara::scalar::QuatMul(a, b));
            ExpectSameBits(kinara::sse2::Normalize(a), kinara::scalar::Normalize(a));
            ExpectSameBits(kinara::sse2::Rcp(a), kinara::scalar::Rcp(a));
            xform x;
            x.t = b;
            // The scalar Normalize prepares the inputs of both forms, so a mismatch in XformMul
            // can't come from its arguments.
            x.q = kinara::scalar::Normalize(a);
            x.s = float4(1.0f, 2.0f, 0.5f, 1.0f);
            xform y;
            y.t = a;
            y.q = kinara::scalar::Normalize(b);
            const xform lanes = kinara::sse2::XformMul(x, y);
            const xform plain = kinara::scalar::XformMul(x, y);
            ExpectSameBits(lanes.t, plain.t);
            ExpectSameBits(lanes.q, plain.q);
            ExpectSameBits(lanes.s, plain.s);
        }
}
#endif

TEST(KinaraMath, QuaternionProductAndRotation)
{
    // A quarter turn about z takes x to y; two of them make a half turn.
    const float h = std::sqrt(0.5f);
    // A quaternion stores the sine and cosine of half the angle: for 90 degrees both are
    // sqrt(0.5).
    const float4 quarter(0.0f, 0.0f, h, h);
    const float4 turned = kinara::math::QuatMulVec(quarter, float4(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_NEAR(turned.x, 0.0f, 1e-6f);
    EXPECT_NEAR(turned.y, 1.0f, 1e-6f);
    // Exact, unlike the lanes above: a direction with w = 0 must come back with w = 0.
    EXPECT_EQ(turned.w, 0.0f);
    const float4 half = kinara::math::QuatMul(quarter, quarter);
    EXPECT_NEAR(half.z, 1.0f, 1e-6f);
    EXPECT_NEAR(half.w, 0.0f, 1e-6f);
    // The length is 5, so the lanes become 3/5 and 4/5.
    const float4 unit = kinara::math::Normalize(float4(0.0f, 3.0f, 0.0f, 4.0f));
    EXPECT_NEAR(unit.y, 0.6f, 1e-7f);
    EXPECT_NEAR(unit.w, 0.8f, 1e-7f);
}

TEST(KinaraMath, XformCompositionScalesThenRotatesThenTranslates)
{
    const float h = std::sqrt(0.5f);
    xform a;
    a.t = float4(1.0f, 0.0f, 0.0f, 0.0f);
    a.q = float4(0.0f, 0.0f, h, h);
    a.s = float4(2.0f, 2.0f, 2.0f, 1.0f);
    xform b;
    b.t = float4(1.0f, 0.0f, 0.0f, 0.0f);
    const xform ab = kinara::math::XformMul(a, b);
    // t = tA + qA (sA o tB) = (1, 0, 0) + rotate((2, 0, 0)) = (1, 2, 0).
    EXPECT_NEAR(ab.t.x, 1.0f, 1e-6f);
    EXPECT_NEAR(ab.t.y, 2.0f, 1e-6f);
    EXPECT_NEAR(ab.q.z, h, 1e-6f);
    EXPECT_EQ(ab.s.x, 2.0f);
    // The point is scaled to (0, 2, 0), turned to (-2, 0, 0) and moved by (1, 0, 0) to (-1, 0, 0).
    const float4 point = kinara::math::XformMulPoint(a, float4(0.0f, 1.0f, 0.0f, 0.0f));
    EXPECT_NEAR(point.x, -1.0f, 1e-6f);
    EXPECT_NEAR(point.y, 0.0f, 1e-6f);
}

TEST(KinaraMath, ReciprocalsStayWithinTheFloatRange)
{
    // A zero gives the largest float with the zero's sign instead of an infinity, while 1e-30 has
    // a reciprocal near 1e30, which still fits.
    const float4 r = kinara::math::Rcp(float4(0.0f, -0.0f, 4.0f, 1e-30f));
    EXPECT_EQ(r.x, FLT_MAX);
    EXPECT_EQ(r.y, -FLT_MAX);
    EXPECT_NEAR(r.z, 0.25f, 1e-7f);
    EXPECT_TRUE(std::isfinite(r.w));
    // A default xform is the identity; other tests rely on this when they set just some of its
    // parts.
    const xform identity;
    EXPECT_EQ(identity.q, float4(0.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(identity.s, float4(1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_EQ(identity.t, float4(0.0f, 0.0f, 0.0f, 0.0f));
}

// Square roots and divisions are IEEE operations, rounded alike by every x86-64 processor, so the
// kernels' bits are the same on every machine: an estimate instruction (rsqrtps, rcpps) would
// change this hash on some make of processor.
TEST(KinaraMath, ResultsHaveTheSameBitsOnEveryMachine)
{
    uint64_t hash = 14695981039346656037ull;
    // Each byte is xored in and then multiplied, so the result depends on the order of the bytes.
    // Unsigned overflow wraps by definition.
    auto mix = [&hash](const float4& v)
    {
        unsigned char bytes[sizeof(float4)];
        std::memcpy(bytes, &v, sizeof(bytes));
        for (unsigned char b : bytes)
            hash = (hash ^ b) * 1099511628211ull;
    };
    // The order of the loops and of the mix calls is part of the expected value; adding a call or
    // swapping two of them calls for a new constant.
    for (const float4& a : kQuaternions)
        for (const float4& b : kQuaternions)
        {
            mix(kinara::math::Normalize(a));
            mix(kinara::math::Rcp(a));
            xform x;
            x.t = b;
            x.q = kinara::math::Normalize(a);
            x.s = float4(1.0f, 2.0f, 0.5f, 1.0f);
            xform y;
            y.t = a;
            y.q = kinara::math::Normalize(b);
            const xform xy = kinara::math::XformMul(x, y);
            mix(xy.t);
            mix(xy.q);
            mix(kinara::math::XformMulPoint(xy, b));
        }
    EXPECT_EQ(0xc6048e74e86d65d4ull, hash);
}
