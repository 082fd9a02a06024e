using System;
using NUnit.Framework;

namespace VornaEngine.ValueTests
{
[TestFixture]
public class MathfTests
{
    [TestCase(0f, 1f)]
    [TestCase(-0f, 1f)]
    [TestCase(float.NaN, -1f)]
    [TestCase(-3f, -1f)]
    public void Sign(float f, float expected)
    {
        Assert.AreEqual(expected, Mathf.Sign(f));
    }

    [TestCase(2.5f, 2f)]
    [TestCase(3.5f, 4f)]
    [TestCase(-2.5f, -2f)]
    [TestCase(2.4f, 2f)]
    public void RoundGoesToEvenAndRoundToIntAgrees(float f, float expected)
    {
        Assert.AreEqual(expected, Mathf.Round(f));
        Assert.AreEqual((int)expected, Mathf.RoundToInt(f));
    }

    [TestCase(float.NaN, 0)]
    [TestCase(3e9f, int.MaxValue)]
    [TestCase(-3e9f, int.MinValue)]
    [TestCase(float.PositiveInfinity, int.MaxValue)]
    [TestCase(-1.5f, -2)]
    public void ConversionsToIntSaturate(float f, int expectedFloor)
    {
        Assert.AreEqual(expectedFloor, Mathf.FloorToInt(f));
    }

    [Test]
    public void MinAndMaxReturnTheSecondOnTiesAndNaN()
    {
        float negativeZero = -0f;
        Assert.IsTrue(float.IsNegativeInfinity(1f / Mathf.Min(0f, negativeZero)));
        Assert.IsTrue(float.IsNegativeInfinity(1f / Mathf.Max(0f, negativeZero)));
        Assert.AreEqual(2f, Mathf.Min(float.NaN, 2f));
        Assert.IsNaN(Mathf.Max(2f, float.NaN));
    }

    [Test]
    public void ArrayMin()
    {
        Assert.AreEqual(0f, Mathf.Min(new float[0]));
        Assert.AreEqual(-2f, Mathf.Min(3f, -2f, 5f, -2f));
        Assert.Throws<NullReferenceException>(() => Mathf.Min((float[])null));
    }

    [TestCase(5f, 10f, 0f, 10f)]
    [TestCase(-1f, 0f, 1f, 0f)]
    [TestCase(0.5f, 0f, 1f, 0.5f)]
    [TestCase(2f, 0f, 1f, 1f)]
    public void Clamp(float value, float min, float max, float expected)
    {
        Assert.AreEqual(expected, Mathf.Clamp(value, min, max));
        Assert.AreEqual((int)expected, Mathf.Clamp((int)value, (int)min, (int)max));
    }

    [Test]
    public void ClampPassesNaNThrough()
    {
        Assert.IsNaN(Mathf.Clamp(float.NaN, 0f, 1f));
        Assert.IsNaN(Mathf.Clamp01(float.NaN));
    }

    [TestCase(0f, 10f, 2f, 10f)]
    [TestCase(0f, 10f, -1f, 0f)]
    [TestCase(0f, 10f, 0.25f, 2.5f)]
    public void Lerp(float a, float b, float t, float expected)
    {
        Assert.AreEqual(expected, Mathf.Lerp(a, b, t));
    }

    [TestCase(-1f, 360f, 359f)]
    [TestCase(725f, 360f, 5f)]
    [TestCase(360f, 360f, 0f)]
    public void Wrap(float t, float length, float expected)
    {
        Assert.AreEqual(expected, Mathf.Wrap(t, length));
    }

    [TestCase(350f, 10f, 20f)]
    [TestCase(10f, 350f, -20f)]
    [TestCase(0f, 180f, 180f)]
    [TestCase(0f, -180f, 180f)]
    public void AngleDifference(float current, float target, float expected)
    {
        Assert.AreEqual(expected, Mathf.AngleDifference(current, target));
    }

    [TestCase(350f, 10f, 0.5f, 360f)]
    [TestCase(10f, 350f, 2f, -10f)]
    public void LerpDegreesTakesTheShortWay(float a, float b, float t, float expected)
    {
        Assert.AreEqual(expected, Mathf.LerpDegrees(a, b, t));
    }

    [TestCase(10f, 0f, 2.5f, 0.75f)]
    [TestCase(5f, 5f, 5f, 0f)]
    [TestCase(0f, 10f, 2.5f, 0.25f)]
    [TestCase(0f, 10f, -1f, 0f)]
    [TestCase(0f, 10f, 11f, 1f)]
    [TestCase(10f, 0f, -1f, 1f)]
    [TestCase(10f, 0f, 11f, 0f)]
    [TestCase(float.NaN, 0f, 1f, 0f)]
    public void LerpFactor(float from, float to, float value, float expected)
    {
        Assert.AreEqual(expected, Mathf.LerpFactor(from, to, value));
    }

    [TestCase(0f, 10f, 3f, 3f)]
    [TestCase(0f, -10f, 3f, -3f)]
    [TestCase(0f, 2f, 3f, 2f)]
    public void StepTowards(float current, float target, float maxDelta, float expected)
    {
        Assert.AreEqual(expected, Mathf.StepTowards(current, target, maxDelta));
    }

    [TestCase(0f, 10f, 0.5f, 5f)]
    [TestCase(0f, 10f, 2f, 10f)]
    [TestCase(0f, 10f, -1f, 0f)]
    public void SmoothStep(float from, float to, float t, float expected)
    {
        Assert.AreEqual(expected, Mathf.SmoothStep(from, to, t));
    }

    [Test]
    public void TriangleWave()
    {
        Assert.AreEqual(0f, Mathf.TriangleWave(0f, 1f));
        Assert.AreEqual(1f, Mathf.TriangleWave(1f, 1f));
        Assert.AreEqual(0.5f, Mathf.TriangleWave(2.5f, 1f));
    }

    [TestCase(1f, 1.0000001f, true)]
    [TestCase(0f, 1e-37f, false)]
    [TestCase(0f, 9e-38f, true)]
    [TestCase(1000f, 1000.01f, false)]
    public void NearlyEqual(float a, float b, bool expected)
    {
        Assert.AreEqual(expected, Mathf.NearlyEqual(a, b));
    }

    // current, target, velocity in, smoothTime, maxSpeed, deltaTime, result, velocity out
    [TestCase(0f, 10f, 0f, 1f, float.PositiveInfinity, 0.1f, 0.172634f, 3.275789f)]
    [TestCase(0f, 10f, 0f, 1f, float.PositiveInfinity, 0.5f, 2.633517f, 7.366483f)]
    [TestCase(9.99f, 10f, 5f, 0.3f, float.PositiveInfinity, 0.1f, 10f, 0f)]
    public void DampTowards(float current, float target, float velocity, float smoothTime, float maxSpeed,
                            float deltaTime, float expected, float expectedVelocity)
    {
        float result = Mathf.DampTowards(current, target, ref velocity, smoothTime, maxSpeed, deltaTime);
        Assert.AreEqual(expected, result, 1e-5f);
        Assert.AreEqual(expectedVelocity, velocity, 1e-5f);
    }

    [Test]
    public void DampTowardsOvershootLandsExactlyOnTarget()
    {
        float velocity = 5f;
        Assert.AreEqual(10f, Mathf.DampTowards(9.99f, 10f, ref velocity, 0.3f, float.PositiveInfinity, 0.1f));
        Assert.AreEqual(0f, velocity);
    }

    [Test]
    public void DampTowardsTreatsTinySmoothTimeAsTheMinimum()
    {
        float v1 = 0f;
        float v2 = 0f;
        Assert.AreEqual(Mathf.DampTowards(0f, 10f, ref v2, 0.0001f, float.PositiveInfinity, 0.00001f),
                        Mathf.DampTowards(0f, 10f, ref v1, -1f, float.PositiveInfinity, 0.00001f));
        Assert.AreEqual(v2, v1);
    }

    [Test]
    public void DampTowardsClampsTheDistanceToMaxSpeedTimesSmoothTime()
    {
        float limited = 0f;
        float free = 0f;
        // With maxSpeed 1 and smoothTime 1 the target seems 1 away, not 100.
        float a = Mathf.DampTowards(0f, 100f, ref limited, 1f, 1f, 0.1f);
        float b = Mathf.DampTowards(0f, 1f, ref free, 1f, float.PositiveInfinity, 0.1f);
        Assert.AreEqual(b, a);
        Assert.AreEqual(free, limited);
    }

    [Test]
    public void DampAngleTowardsGoesTheShortWayRound()
    {
        float velocity = 0f;
        float result = Mathf.DampAngleTowards(350f, 10f, ref velocity, 1f, float.PositiveInfinity, 0.1f);
        Assert.Greater(result, 350f);
        Assert.Greater(velocity, 0f);
    }
}
}
