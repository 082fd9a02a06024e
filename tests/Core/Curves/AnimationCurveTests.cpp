/*
 * Checks the keyframe curve: key insertion, Hermite evaluation, stepped segments, wrap modes and
 * segment search. Evaluate applies the wrap modes and EvaluateClamp holds the end values; both
 * keep caches inside the curve, so a call can depend on the calls before it. Several tests
 * therefore compare a curve that has been used with a fresh one, or evaluate before and after a
 * change. Code that writes a field directly, without the setters, has to call InvalidateCache
 * itself.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "Runtime/Core/Curves/AnimationCurve.h"

namespace
{
// An infinite slope on either side of a segment makes it stepped: it holds the left key's value up
// to the right key.
const float kInf = std::numeric_limits<float>::infinity();

// The default 8 is clamp on both sides. A key that AddKey refuses fails the test here, rather than
// showing up later as a wrong value.
AnimationCurve MakeCurve(std::initializer_list<Keyframe> keys, int pre = 8, int post = 8)
{
    AnimationCurve curve;
    for (const Keyframe& k : keys)
        EXPECT_GE(curve.AddKey(k), 0);
    curve.SetPreInfinity(pre);
    curve.SetPostInfinity(post);
    return curve;
}

// A curve with varied slopes for the model checks.
AnimationCurve WavyCurve(int pre, int post)
{
    return MakeCurve({Keyframe(0, 0, 0, 1), Keyframe(0.5f, 2, -1, 3), Keyframe(1.25f, -1, 0.5f, 0.5f),
                      Keyframe(2, 1, 2, -2), Keyframe(3, 0.5f, 0, 0)},
                     pre, post);
}
} // namespace

TEST(AnimationCurve, EmptyAndSingleKey)
{
    AnimationCurve empty;
    EXPECT_EQ(0.0f, empty.Evaluate(0.5f));
    EXPECT_EQ(0.0f, empty.EvaluateClamp(0.5f));
    EXPECT_EQ(0.0f, empty.EvaluateClamp(-1e9f));
    // With no keys the range is inverted, from +inf to -inf, so no time lies inside it.
    EXPECT_EQ(kInf, empty.GetRange().first);
    EXPECT_EQ(-kInf, empty.GetRange().second);
    EXPECT_EQ(-1, empty.FindIndex(0.0f));
    EXPECT_EQ(-1, empty.FindIndexNear(0, 0.0f));

    AnimationCurveQuat emptyQuat;
    // All zeros, which is not the identity rotation; a caller that needs a unit quaternion has to
    // handle the empty curve.
    EXPECT_EQ(Quaternionf(0, 0, 0, 0), emptyQuat.EvaluateClamp(1.0f));

    AnimationCurve one = MakeCurve({Keyframe(1, 7, 3, 3)});
    for (float t : {-100.0f, 0.0f, 1.0f, 1.5f, 1e6f})
    {
        EXPECT_EQ(7.0f, one.Evaluate(t));
        EXPECT_EQ(7.0f, one.EvaluateClamp(t));
    }
    EXPECT_EQ(1.0f, one.GetRange().first);
    EXPECT_EQ(1.0f, one.GetRange().second);
}

TEST(AnimationCurve, AddKeyKeepsTimesStrictlyIncreasing)
{
    AnimationCurve curve;
    // AddKey returns the index where the key landed: 2 goes in first, 0 moves before it, and 1
    // lands between them at index 1.
    EXPECT_EQ(0, curve.AddKey(Keyframe(2, 20)));
    EXPECT_EQ(0, curve.AddKey(Keyframe(0, 0)));
    EXPECT_EQ(1, curve.AddKey(Keyframe(1, 10)));
    EXPECT_EQ(-1, curve.AddKey(Keyframe(1, 99)));
    EXPECT_EQ(-1, curve.AddKey(Keyframe(std::numeric_limits<float>::quiet_NaN(), 5)));
    ASSERT_EQ(3, curve.GetKeyCount());
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(float(i), curve.GetKey(i).time);
        EXPECT_EQ(float(i * 10), curve.GetKey(i).value);
    }

    AnimationCurve empty;
    EXPECT_EQ(-1, empty.AddKey(Keyframe(std::numeric_limits<float>::quiet_NaN(), 5)));
    EXPECT_EQ(0, empty.GetKeyCount());
}

TEST(AnimationCurve, EvaluatesTheHermiteCubic)
{
    struct Row
    {
        const char* name;
        float time;
        float expected;
    };
    const AnimationCurve smooth = MakeCurve({Keyframe(0, 0), Keyframe(1, 1)});
    // With flat slopes the cubic is 3u^2 - 2u^3: at 0.25 that is 0.1875 - 0.03125 = 0.15625.
    const Row rows[] = {
        {"first key", 0.0f, 0.0f},           {"quarter", 0.25f, 0.15625f}, {"half", 0.5f, 0.5f},
        {"three quarters", 0.75f, 0.84375f}, {"last key", 1.0f, 1.0f},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // Two copies, so neither evaluation path can be helped by a cache the other filled.
        AnimationCurve a = smooth, b = smooth;
        EXPECT_NEAR(row.expected, a.Evaluate(row.time), 1e-6f);
        EXPECT_NEAR(row.expected, b.EvaluateClamp(row.time), 1e-6f);
    }

    // Slopes are honoured: a straight line through keys with slope 2.
    AnimationCurve line = MakeCurve({Keyframe(0, 0, 2, 2), Keyframe(2, 4, 2, 2)});
    EXPECT_NEAR(1.0f, line.Evaluate(0.5f), 1e-6f);
    EXPECT_NEAR(3.0f, line.Evaluate(1.5f), 1e-6f);
}

TEST(AnimationCurve, SteppedAndNarrowSegments)
{
    AnimationCurve stepped = MakeCurve({Keyframe(0, 1, 0, kInf), Keyframe(1, 5), Keyframe(2, 0)});
    EXPECT_EQ(1.0f, stepped.Evaluate(0.0f));
    EXPECT_EQ(1.0f, stepped.Evaluate(0.99f));
    EXPECT_EQ(5.0f, stepped.Evaluate(1.0f));
    EXPECT_EQ(1.0f, stepped.EvaluateClamp(0.5f));

    // A +inf in-slope on the right key steps the segment too.
    AnimationCurve steppedRight = MakeCurve({Keyframe(0, 1), Keyframe(1, 5, kInf, 0)});
    EXPECT_EQ(1.0f, steppedRight.Evaluate(0.7f));

    AnimationCurve narrow = MakeCurve({Keyframe(0, 0, 1, 1), Keyframe(0.00001f, 1, 1, 1)});
    const float v = narrow.Evaluate(0.000005f);
    // The segment is 0.00001 long; only a finite result is asked for, since dividing by so short a
    // length can blow up.
    EXPECT_TRUE(std::isfinite(v));
}

TEST(AnimationCurve, WrapModes)
{
    // Keys at 0 and 2 with a smooth step from 0 to 1.
    const Keyframe k0(0, 0), k1(2, 1);
    // The expected values come from a clamped curve with the same keys, so a row states only which
    // time inside 0 to 2 its own time folds back to.
    auto at = [&](float t)
    {
        AnimationCurve plain = MakeCurve({k0, k1});
        return plain.Evaluate(t);
    };
    struct Row
    {
        const char* name;
        // 2 loops, 4 is ping-pong and 8 clamps. The keys give a loop period of 2 and a ping-pong
        // period of 4, so under ping-pong 5.5 folds to 5.5 - 4 = 1.5 and 3.5 to 4 - 3.5 = 0.5.
        int pre, post;
        float time;
        float expected;
    };
    const Row rows[] = {
        {"post clamp", 8, 8, 5.0f, 1.0f},
        {"pre clamp", 8, 8, -3.0f, 0.0f},
        {"post loop, 5 is like 1", 8, 2, 5.0f, at(1.0f)},
        {"post loop at the end is the start", 8, 2, 2.0f, at(0.0f)},
        {"post loop, 2.5 is like 0.5", 8, 2, 2.5f, at(0.5f)},
        {"pre loop, -0.5 is like 1.5", 2, 8, -0.5f, at(1.5f)},
        {"post ping-pong, 3 is like 1", 8, 4, 3.0f, at(1.0f)},
        {"post ping-pong, 3.5 is like 0.5", 8, 4, 3.5f, at(0.5f)},
        {"post ping-pong, 4 is like 0", 8, 4, 4.0f, at(0.0f)},
        {"post ping-pong, 5.5 is like 1.5", 8, 4, 5.5f, at(1.5f)},
        {"pre ping-pong, -0.5 is like 0.5", 4, 8, -0.5f, at(0.5f)},
        {"pre ping-pong, -3 is like 1", 4, 8, -3.0f, at(1.0f)},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        AnimationCurve curve = MakeCurve({k0, k1}, row.pre, row.post);
        EXPECT_NEAR(row.expected, curve.Evaluate(row.time), 1e-5f);
        // A second call answers from the cache where there is one, with the same value.
        EXPECT_NEAR(row.expected, curve.Evaluate(row.time), 1e-5f);
        // The clamped path ignores the wrap modes.
        EXPECT_NEAR(row.time <= 0.0f ? 0.0f : (row.time >= 2.0f ? 1.0f : at(row.time)),
                    curve.EvaluateClamp(row.time), 1e-6f);
    }
}

TEST(AnimationCurve, WrapModeNumbers)
{
    struct Row
    {
        int set;
        int stored;
        int get;
    };
    // The setters translate mode numbers to other stored ones: 2 to 1, 4 to 0 and 8 to 2. The
    // other numbers here are stored as clamp and so read back as 8, not as what was set.
    const Row rows[] = {{2, 1, 2}, {4, 0, 4}, {8, 2, 8}, {1, 2, 8}, {0, 2, 8}, {-5, 2, 8}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.set);
        AnimationCurve curve;
        curve.SetPreInfinity(row.set);
        curve.SetPostInfinity(row.set);
        EXPECT_EQ(row.stored, curve.m_PreInfinity);
        EXPECT_EQ(row.stored, curve.m_PostInfinity);
        EXPECT_EQ(row.get, curve.GetPreInfinity());
        EXPECT_EQ(row.get, curve.GetPostInfinity());
    }
    // A stored value from a file that names no mode acts as clamp.
    AnimationCurve curve = MakeCurve({Keyframe(0, 3), Keyframe(1, 4)});
    curve.m_PostInfinity = 17;
    // The field was written past the setter, so the caches are dropped by hand.
    curve.InvalidateCache();
    EXPECT_EQ(4.0f, curve.Evaluate(9.0f));
    EXPECT_EQ(8, curve.GetPostInfinity());
}

TEST(AnimationCurve, FindIndex)
{
    const AnimationCurve curve =
        MakeCurve({Keyframe(0, 0), Keyframe(1, 0), Keyframe(2, 0), Keyframe(3, 0), Keyframe(4, 0)});
    // The ends count as outside: FindIndex answers only for times strictly between the first and
    // last key, and NaN gets -1 too.
    EXPECT_EQ(-1, curve.FindIndex(0.0f));
    EXPECT_EQ(-1, curve.FindIndex(4.0f));
    EXPECT_EQ(-1, curve.FindIndex(-1.0f));
    EXPECT_EQ(-1, curve.FindIndex(std::numeric_limits<float>::quiet_NaN()));
    EXPECT_EQ(2, curve.FindIndex(2.5f));
    EXPECT_EQ(0, curve.FindIndex(0.5f));
    EXPECT_EQ(3, curve.FindIndex(3.5f));
    EXPECT_EQ(1, curve.FindIndex(2.0f)); // on a key: the key before it

    // Every hint, even a wrong one, gives the same answer as the search between keys; on a
    // key either neighbouring segment holds the time.
    for (float t : {0.5f, 1.5f, 2.5f, 3.9f, 1.0f, 3.0f})
        for (int hint : {-1, 0, 1, 2, 3, 4, 99})
        {
            SCOPED_TRACE(testing::Message() << "time " << t << " hint " << hint);
            const int index = curve.FindIndexNear(hint, t);
            // The keys sit on whole numbers, so this picks the times between keys, where just one
            // segment can be right.
            if (t != std::floor(t))
            {
                EXPECT_EQ(curve.FindIndex(t), index);
            }
            ASSERT_GE(index, 0);
            ASSERT_LE(index, 3);
            EXPECT_LE(curve.GetKey(index).time, t);
            EXPECT_GE(curve.GetKey(index + 1).time, t);
        }
}

TEST(AnimationCurve, CachedEvaluationMatchesAFreshCurve)
{
    // A random walk of times with a fixed seed, checked against a cold copy each time; stale
    // caches or wrong neighbour searches show up as differences.
    for (int pre : {2, 4, 8})
        for (int post : {2, 4, 8})
        {
            SCOPED_TRACE(testing::Message() << "pre " << pre << " post " << post);
            AnimationCurve warm = WavyCurve(pre, post);
            std::mt19937 random(1234);
            std::uniform_real_distribution<float> jump(-4.0f, 7.0f), step(0.0f, 0.07f);
            float t = -1.0f;
            for (int i = 0; i < 2000; ++i)
            {
                // Every 50th step, the first included, jumps anywhere from -4 to 7; the others
                // move on by at most 0.07. The small steps mostly stay in a cached segment or
                // enter the next one, and the jumps leave it.
                t = (i % 50 == 0) ? jump(random) : t + step(random);
                const AnimationCurve cold = WavyCurve(pre, post);
                ASSERT_NEAR(cold.Evaluate(t), warm.Evaluate(t), 2e-5f) << "time " << t;
                ASSERT_EQ(cold.EvaluateClamp(t), warm.EvaluateClamp(t)) << "time " << t;
            }
        }
}

TEST(AnimationCurve, ChangesInvalidateTheCaches)
{
    AnimationCurve curve = MakeCurve({Keyframe(0, 0), Keyframe(2, 2, 1, 1)}, 8, 8);
    // Half way, the values give 0.5 * 2 = 1 and the end slope takes off 0.125 * 2 * 1, which
    // leaves 0.75.
    const float before = curve.Evaluate(1.0f);
    curve.EvaluateClamp(1.0f);
    curve.AddKey(Keyframe(1, 10));
    EXPECT_EQ(10.0f, curve.Evaluate(1.0f));
    EXPECT_EQ(10.0f, curve.EvaluateClamp(1.0f));

    // The bounds are half open: this removes index 1 only, and the first curve is back.
    curve.RemoveKeys(1, 2);
    EXPECT_EQ(before, curve.Evaluate(1.0f));
    EXPECT_EQ(2.0f, curve.Evaluate(5.0f));
    // The clamped result for 5 was evaluated just before, so a cache kept across this change would
    // still answer 2. With looping, 5 folds to 1.
    curve.SetPostInfinity(2);
    EXPECT_EQ(curve.Evaluate(1.0f), curve.Evaluate(5.0f));

    curve.ScaleTime(2.0f);
    EXPECT_EQ(4.0f, curve.GetKey(1).time);
    // Stretching time by 2 halves the slope, which keeps the shape: the old value at 1 is now
    // found at 2.
    EXPECT_EQ(0.5f, curve.GetKey(1).inSlope);
    EXPECT_NEAR(before, curve.Evaluate(2.0f), 1e-6f);

    // Out-of-range removal bounds are clipped, never past the keys.
    curve.RemoveKeys(-3, 1);
    EXPECT_EQ(1, curve.GetKeyCount());
    curve.RemoveKeys(5, 2);
    EXPECT_EQ(1, curve.GetKeyCount());
    curve.RemoveKeys(0, 100);
    EXPECT_EQ(0, curve.GetKeyCount());
    EXPECT_EQ(0.0f, curve.Evaluate(1.0f));
}

TEST(AnimationCurveVec3AndQuat, ClampedEvaluation)
{
    AnimationCurveVec3 vec;
    vec.AddKey(KeyframeTpl<Vector3f>(0, Vector3f(0, 0, 0)));
    KeyframeTpl<Vector3f> end(1, Vector3f(1, 2, 4));
    vec.AddKey(end);
    const Vector3f mid = vec.EvaluateClamp(0.5f);
    EXPECT_NEAR(0.5f, mid.x, 1e-6f);
    EXPECT_NEAR(1.0f, mid.y, 1e-6f);
    EXPECT_NEAR(2.0f, mid.z, 1e-6f);
    EXPECT_EQ(Vector3f(1, 2, 4), vec.EvaluateClamp(3.0f));
    EXPECT_EQ(Vector3f(0, 0, 0), vec.EvaluateClamp(-3.0f));

    // Per component: stepping y leaves x and z smooth.
    AnimationCurveVec3 partly;
    partly.AddKey(KeyframeTpl<Vector3f>(0, Vector3f(0, 0, 0), Vector3f(), Vector3f(0, kInf, 0)));
    partly.AddKey(KeyframeTpl<Vector3f>(1, Vector3f(1, 1, 1)));
    const Vector3f p = partly.EvaluateClamp(0.5f);
    EXPECT_NEAR(0.5f, p.x, 1e-6f);
    EXPECT_EQ(0.0f, p.y);
    EXPECT_NEAR(0.5f, p.z, 1e-6f);

    // Between two unit quaternions the result is not renormalised.
    AnimationCurveQuat quat;
    quat.AddKey(KeyframeTpl<Quaternionf>(0, Quaternionf(0, 0, 0, 1)));
    quat.AddKey(KeyframeTpl<Quaternionf>(1, Quaternionf(0, 1, 0, 0)));
    const Quaternionf q = quat.EvaluateClamp(0.5f);
    // The components are blended one by one to (0, 0.5, 0, 0.5), whose length is sqrt(0.5).
    EXPECT_NEAR(std::sqrt(0.5f), Magnitude(q), 1e-6f);

    // One stepped component steps the whole quaternion.
    AnimationCurveQuat steppedQuat;
    steppedQuat.AddKey(KeyframeTpl<Quaternionf>(0, Quaternionf(0, 0, 0, 1), Quaternionf(0, 0, 0, 0),
                                                Quaternionf(0, 0, kInf, 0)));
    steppedQuat.AddKey(KeyframeTpl<Quaternionf>(1, Quaternionf(0, 1, 0, 0)));
    EXPECT_EQ(Quaternionf(0, 0, 0, 1), steppedQuat.EvaluateClamp(0.5f));
}

TEST(Keyframe, SteppedHelpers)
{
    const Keyframe smooth(0, 1), steppedOut(0, 1, 0, kInf), steppedIn(1, 5, kInf, 0), plain(1, 5);
    float value = 3, tangent = 2;
    ApplySteppedValue(smooth, plain, value);
    ApplySteppedTangent(smooth, plain, tangent);
    EXPECT_EQ(3.0f, value);
    EXPECT_EQ(2.0f, tangent);
    // The value becomes that of the left key, 1; the tangent becomes the infinite slope, even when
    // only the right key carries it.
    ApplySteppedValue(steppedOut, plain, value);
    ApplySteppedTangent(smooth, steppedIn, tangent);
    EXPECT_EQ(1.0f, value);
    EXPECT_EQ(kInf, tangent);

    const KeyframeTpl<Quaternionf> q0(0, Quaternionf(1, 2, 3, 4), Quaternionf(0, 0, 0, 0),
                                      Quaternionf(0, kInf, 0, 0));
    const KeyframeTpl<Quaternionf> q1(1, Quaternionf(5, 6, 7, 8));
    Quaternionf qv(9, 9, 9, 9), qt(0, 0, 0, 0);
    // One infinite component is enough to take the whole left value; the tangent ends up infinite
    // in y alone.
    ApplySteppedValue(q0, q1, qv);
    ApplySteppedTangent(q0, q1, qt);
    EXPECT_EQ(Quaternionf(1, 2, 3, 4), qv);
    EXPECT_EQ(Quaternionf(0, kInf, 0, 0), qt);
}
