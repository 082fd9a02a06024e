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
// Distance in units in the last place between two finite floats of one sign.
int64_t Ulps(float a, float b)
{
    int32_t ia, ib;
    std::memcpy(&ia, &a, 4);
    std::memcpy(&ib, &b, 4);
    if (ia < 0)
        ia = INT32_MIN - ia;
    if (ib < 0)
        ib = INT32_MIN - ib;
    return std::llabs(int64_t(ia) - int64_t(ib));
}

// The lane and scalar forms agree within this many units in the last place: they differ only
// in the estimate before the two Newton steps.
constexpr int64_t kParityUlps = 4;

void ExpectParity(const float4& lanes, const float4& plain)
{
    for (int i = 0; i < 4; ++i)
        EXPECT_LE(Ulps(lanes[i], plain[i]), kParityUlps)
            << "lane " << i << ": " << lanes[i] << " vs " << plain[i];
}

const float4 kQuaternions[] = {
    {0.0f, 0.0f, 0.0f, 1.0f},    {0.5f, 0.5f, 0.5f, 0.5f},   {0.1f, -0.7f, 0.2f, 0.3f},
    {-0.9f, 0.05f, 0.4f, -0.1f}, {3.0f, -4.0f, 12.0f, 0.0f}, {1e-3f, 2e-3f, -5e-4f, 1e-3f},
};
} // namespace

#if defined(__SSE2__)
TEST(KinaraMath, LaneAndScalarFormsAgree)
{
    for (const float4& a : kQuaternions)
        for (const float4& b : kQuaternions)
        {
            SCOPED_TRACE(::testing::Message()
                         << a.x << "," << a.y << "," << a.z << "," << a.w << " / " << b.x);
            EXPECT_EQ(kinara::sse2::Dot(a, b), kinara::scalar::Dot(a, b));
            ExpectParity(kinara::sse2::QuatMul(a, b), kinara::scalar::QuatMul(a, b));
            ExpectParity(kinara::sse2::Normalize(a), kinara::scalar::Normalize(a));
            ExpectParity(kinara::sse2::Rcp(a), kinara::scalar::Rcp(a));
            xform x;
            x.t = b;
            x.q = kinara::scalar::Normalize(a);
            x.s = float4(1.0f, 2.0f, 0.5f, 1.0f);
            xform y;
            y.t = a;
            y.q = kinara::scalar::Normalize(b);
            const xform lanes = kinara::sse2::XformMul(x, y);
            const xform plain = kinara::scalar::XformMul(x, y);
            for (int i = 0; i < 4; ++i)
            {
                EXPECT_NEAR(lanes.t[i], plain.t[i], 1e-5f * (1.0f + std::fabs(plain.t[i])));
                EXPECT_NEAR(lanes.q[i], plain.q[i], 1e-6f);
            }
            ExpectParity(lanes.s, plain.s);
        }
}
#endif

TEST(KinaraMath, QuaternionProductAndRotation)
{
    // A quarter turn about z takes x to y; two of them make a half turn.
    const float h = std::sqrt(0.5f);
    const float4 quarter(0.0f, 0.0f, h, h);
    const float4 turned = kinara::math::QuatMulVec(quarter, float4(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_NEAR(turned.x, 0.0f, 1e-6f);
    EXPECT_NEAR(turned.y, 1.0f, 1e-6f);
    EXPECT_EQ(turned.w, 0.0f);
    const float4 half = kinara::math::QuatMul(quarter, quarter);
    EXPECT_NEAR(half.z, 1.0f, 1e-6f);
    EXPECT_NEAR(half.w, 0.0f, 1e-6f);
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
    const float4 point = kinara::math::XformMulPoint(a, float4(0.0f, 1.0f, 0.0f, 0.0f));
    EXPECT_NEAR(point.x, -1.0f, 1e-6f);
    EXPECT_NEAR(point.y, 0.0f, 1e-6f);
}

TEST(KinaraMath, ReciprocalsStayWithinTheFloatRange)
{
    const float4 r = kinara::math::Rcp(float4(0.0f, -0.0f, 4.0f, 1e-30f));
    EXPECT_EQ(r.x, FLT_MAX);
    EXPECT_EQ(r.y, -FLT_MAX);
    EXPECT_NEAR(r.z, 0.25f, 1e-7f);
    EXPECT_TRUE(std::isfinite(r.w));
    const xform identity;
    EXPECT_EQ(identity.q, float4(0.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(identity.s, float4(1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_EQ(identity.t, float4(0.0f, 0.0f, 0.0f, 0.0f));
}
