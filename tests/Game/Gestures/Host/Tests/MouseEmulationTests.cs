using NUnit.Framework;
using Gestures;
using VornaEngine;

namespace GesturesTests
{
// The mouse source's pinch and twist emulation at 1/64 s frames around a pointer at (400, 300).
public class MouseEmulationTests
{
    const float Dt = 1f / 64f;
    static readonly Vector2 Pointer = new Vector2(400f, 300f);

    static MouseEmulation Make()
    {
        MouseEmulation emulation = new MouseEmulation();
        emulation.Start();
        return emulation;
    }

    static void AssertPositions(MouseEmulation emulation, Vector2 zero, Vector2 one)
    {
        Assert.AreEqual(zero.x, emulation.GetPosition(0).x, 1e-3f);
        Assert.AreEqual(zero.y, emulation.GetPosition(0).y, 1e-3f);
        Assert.AreEqual(one.x, emulation.GetPosition(1).x, 1e-3f);
        Assert.AreEqual(one.y, emulation.GetPosition(1).y, 1e-3f);
    }

    [Test]
    public void OnePinchStepOpensTheGapAndHoldsItForTheHoldTime()
    {
        MouseEmulation emulation = Make();
        emulation.Update(0.1f, 0f, false, false, Pointer, 0f);
        Assert.IsTrue(emulation.Pinching);
        Assert.IsFalse(emulation.Twisting);
        Assert.AreEqual(160f, emulation.PinchGap, 1e-4f);
        AssertPositions(emulation, new Vector2(320f, 300f), new Vector2(480f, 300f));

        // Still on 9 frames (0.14 s) later, off at 10 (0.156 s >= 0.15), gap back at the start.
        for (int frame = 1; frame <= 9; frame++)
        {
            emulation.Update(0f, 0f, false, false, Pointer, frame * Dt);
            Assert.IsTrue(emulation.Active, "frame " + frame);
        }
        emulation.Update(0f, 0f, false, false, Pointer, 10 * Dt);
        Assert.IsFalse(emulation.Active);
        Assert.AreEqual(150f, emulation.PinchGap);
        AssertPositions(emulation, new Vector2(320f, 300f), new Vector2(480f, 300f));
    }

    [TestCase(-100f, 5f)]
    [TestCase(-1.44f, 6f)]
    [TestCase(0.0000005f, 150f)] // 0.00005 pixels: inside the dead zone, no pinch
    public void TheGapNeverFallsBelowFive(float axis, float expectedGap)
    {
        MouseEmulation emulation = Make();
        emulation.Update(axis, 0f, false, false, Pointer, 0f);
        Assert.AreEqual(expectedGap, emulation.PinchGap, 1e-3f);
    }

    // The same axis drives both: the key switches the twist on too; without the combine key only
    // the turn applies, at the start gap; with it, turn and gap together.
    [TestCase(false, false, 0f, 160f)]
    [TestCase(true, false, 9f, 150f)]
    [TestCase(true, true, 9f, 160f)]
    public void TheTwistKeyAndTheCombineKey(bool twistKey, bool combineKey, float angle, float gap)
    {
        MouseEmulation emulation = Make();
        emulation.TwistAxisScale = 90f;
        emulation.Update(0.1f, 0.1f, twistKey, combineKey, Pointer, 0f);
        Assert.AreEqual(twistKey, emulation.Twisting);
        Assert.IsTrue(emulation.Pinching, "the pinch does not look at the key");
        float r = angle * 0.017453292f;
        Vector2 half = new Vector2(gap / 2f * Mathf.Cos(r), gap / 2f * Mathf.Sin(r));
        AssertPositions(emulation, Pointer - half, Pointer + half);
    }

    [Test]
    public void TheTwistEndsWhenTheKeyIsReleasedAfterItsHoldTime()
    {
        MouseEmulation emulation = Make();
        emulation.Update(0f, 0.5f, true, false, Pointer, 0f);
        Assert.AreEqual(50f, emulation.TwistAngle, 1e-4f);
        emulation.Update(0f, 0.5f, true, false, Pointer, Dt);
        Assert.AreEqual(100f, emulation.TwistAngle, 1e-4f);
        emulation.Update(0f, 0.5f, false, false, Pointer, 5 * Dt);
        Assert.IsTrue(emulation.Twisting, "within the hold time");
        emulation.Update(0f, 0.5f, false, false, Pointer, 11 * Dt);
        Assert.IsFalse(emulation.Twisting);
        Assert.AreEqual(0f, emulation.TwistAngle);
    }
}
}
