using NUnit.Framework;
using VornaEngine;

namespace GesturesTests
{
using Gestures;

// A finger's update with the clock passed in, on frames of 1/64 s so that the 0.05 s moving hold
// falls between frames 3 (0.047 s) and 4 (0.0625 s).
public class FingerTests
{
    const float Dt = 1f / 64f;

    static void Step(Touchwise.Finger finger, int frame, bool down, float x, float y,
                     TouchFilter filter = null)
    {
        finger.Update(down, new Vector2(x, y), 1f + frame * Dt, Dt, filter);
    }

    // One row per frame: down, x, then the phase expected after it.
    static readonly object[][] s_Track = {
        new object[] { true, 10f, FingerPhase.Began },
        new object[] { true, 10f, FingerPhase.Stationary },
        new object[] { true, 14f, FingerPhase.Moving },
        new object[] { true, 14f, FingerPhase.Moving },     // 1/64 s since the move
        new object[] { true, 14f, FingerPhase.Moving },     // 2/64
        new object[] { true, 14f, FingerPhase.Moving },     // 3/64 = 0.047 <= 0.05
        new object[] { true, 14f, FingerPhase.Stationary }, // 4/64 = 0.0625
        new object[] { true, 20f, FingerPhase.Moving },
        new object[] { false, 0f, FingerPhase.NotTouching },
        new object[] { false, 0f, FingerPhase.NotTouching },
        new object[] { true, 50f, FingerPhase.Began },
        new object[] { true, 51f, FingerPhase.Moving },
    };

    [Test]
    public void PhasesFollowTheTable()
    {
        Touchwise.Finger finger = new Touchwise.Finger(2);
        for (int frame = 0; frame < s_Track.Length; frame++)
        {
            FingerPhase before = finger.Phase;
            Step(finger, frame, (bool)s_Track[frame][0], (float)s_Track[frame][1], 0f);
            Assert.AreEqual(s_Track[frame][2], finger.Phase, "frame " + frame);
            Assert.AreEqual(before, finger.PreviousPhase, "frame " + frame);
        }
        Assert.AreEqual("Finger2", finger.ToString());
    }

    [Test]
    public void ATouchBeginsWithZeroDeltaAndGrowsItsStationaryTime()
    {
        Touchwise.Finger finger = new Touchwise.Finger(0);
        Step(finger, 0, true, 100f, 200f);
        Assert.AreEqual(FingerPhase.Began, finger.Phase);
        Assert.AreEqual(Vector2.Zero, finger.DeltaPosition);
        Assert.AreEqual(0f, finger.DistanceFromStart);
        Assert.AreEqual(1f, finger.StartTime);
        Assert.IsFalse(finger.HasMoved);
        Assert.IsTrue(finger.IsFiltered, "held since before it was first seen up; tracked all the same");

        Step(finger, 1, true, 100f, 200f);
        Assert.AreEqual(FingerPhase.Stationary, finger.Phase);
        Assert.AreEqual(0f, finger.StationaryTime);
        Step(finger, 2, true, 100f, 200f);
        Step(finger, 3, true, 100f, 200f);
        Assert.AreEqual(2 * Dt, finger.StationaryTime);

        Step(finger, 4, true, 103f, 204f);
        Assert.AreEqual(FingerPhase.Moving, finger.Phase);
        Assert.IsTrue(finger.HasMoved);
        Assert.AreEqual(new Vector2(3f, 4f), finger.DeltaPosition);
        Assert.AreEqual(5f, finger.DistanceFromStart);
        Assert.AreEqual(1f + 4 * Dt, finger.LastMoveTime);
        Assert.AreEqual(new Vector2(100f, 200f), finger.PreviousPosition);

        // Released: every value still describes the finished touch.
        Step(finger, 5, false, 0f, 0f);
        Assert.AreEqual(FingerPhase.NotTouching, finger.Phase);
        Assert.IsFalse(finger.IsDown);
        Assert.IsTrue(finger.WasDown);
        Assert.IsTrue(finger.WasMoving);
        Assert.AreEqual(new Vector2(103f, 204f), finger.Position);
        Assert.AreEqual(new Vector2(100f, 200f), finger.StartPosition);
        Assert.AreEqual(1f, finger.StartTime);
        Assert.AreEqual(5f, finger.DistanceFromStart);
        Assert.IsFalse(finger.IsFiltered);
    }

    [Test]
    public void AFilteredTouchBeginsOnlyOnceTheFilterAcceptsIt()
    {
        int asked = 0;
        bool accept = false;
        TouchFilter filter = (index, position) =>
        {
            asked++;
            return accept;
        };
        Touchwise.Finger finger = new Touchwise.Finger(1);
        Assert.IsTrue(finger.IsFiltered, "a finger starts filtered until first seen up");
        Step(finger, 0, true, 5f, 5f, filter);
        Step(finger, 1, true, 6f, 5f, filter);
        Assert.AreEqual(FingerPhase.NotTouching, finger.Phase);
        Assert.IsTrue(finger.IsFiltered);
        Assert.AreEqual(2, asked, "asked again every frame the finger stays pressed");

        accept = true;
        Step(finger, 2, true, 7f, 5f, filter);
        Assert.AreEqual(FingerPhase.Began, finger.Phase);
        Assert.AreEqual(new Vector2(7f, 5f), finger.StartPosition);
        Step(finger, 3, true, 8f, 5f, filter);
        Assert.AreEqual(3, asked, "a touch that goes on is not asked about");

        Step(finger, 4, false, 0f, 0f, filter);
        Assert.IsFalse(finger.IsFiltered, "cleared by a frame without the finger down");
    }

    [Test]
    public void AMoveOfZeroLengthIsNoMove()
    {
        Touchwise.Finger finger = new Touchwise.Finger(0);
        Step(finger, 0, true, 1f, 1f);
        Step(finger, 1, true, 1f, 1f);
        Step(finger, 2, true, 1f, 1f);
        Assert.AreEqual(FingerPhase.Stationary, finger.Phase);
        Assert.IsFalse(finger.HasMoved);
        Assert.AreEqual(0f, finger.LastMoveTime);
    }
}
}
