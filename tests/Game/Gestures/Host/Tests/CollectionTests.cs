using System.Collections.Generic;
using NUnit.Framework;
using VornaEngine;

namespace GesturesTests
{
using Gestures;

public class CollectionTests
{
    const float Dt = 1f / 64f;

    // A finger that went down at frame startFrame at from and moved to to one frame later.
    static Touchwise.Finger Moved(int index, int startFrame, Vector2 from, Vector2 to)
    {
        Touchwise.Finger finger = new Touchwise.Finger(index);
        finger.Update(true, from, startFrame * Dt, Dt, null);
        finger.Update(true, to, (startFrame + 1) * Dt, Dt, null);
        return finger;
    }

    [Test]
    public void AnEmptyCollectionAnswersZerosAndNoOldestFinger()
    {
        FingerCollection empty = new FingerCollection();
        Assert.AreEqual(0, empty.Count);
        Assert.AreEqual(Vector2.Zero, empty.AveragePosition);
        Assert.AreEqual(Vector2.Zero, empty.AverageStartPosition);
        Assert.AreEqual(Vector2.Zero, empty.AveragePreviousPosition);
        Assert.AreEqual(0f, empty.AverageDistanceFromStart);
        Assert.IsNull(empty.OldestFinger);
        Assert.IsFalse(empty.AllMoving);
        Assert.IsTrue(empty.MovingInSameDirection(0f));
        Assert.IsFalse(Touchwise.AllFingersMoving(new Touchwise.Finger[0]));
    }

    [Test]
    public void AveragesAndTheOldestFingerComeFromTheList()
    {
        Touchwise.Finger a = Moved(0, 4, new Vector2(0f, 0f), new Vector2(30f, 40f));
        Touchwise.Finger b = Moved(1, 2, new Vector2(10f, 0f), new Vector2(10f, 10f));
        Touchwise.Finger c = Moved(2, 2, new Vector2(20f, 0f), new Vector2(20f, 0f));
        FingerCollection all = new FingerCollection(new List<Touchwise.Finger> { a, b, c });
        Assert.AreEqual(new Vector2(10f, 0f), all.AverageStartPosition);
        Assert.AreEqual(new Vector2(20f, 50f / 3f), all.AveragePosition);
        Assert.AreEqual(new Vector2(10f, 0f), all.AveragePreviousPosition);
        Assert.AreEqual(20f, all.AverageDistanceFromStart);
        Assert.AreSame(b, all.OldestFinger, "the earliest of equal start times in list order");
        Assert.IsFalse(all.AllMoving, "c stood still");
        Assert.IsTrue(all.Remove(c));
        Assert.IsFalse(all.Remove(c));
        Assert.IsTrue(all.AllMoving);
        Assert.IsTrue(Touchwise.AllFingersMoving(new[] { a, b }));
    }

    // Reference finger up-right; the second at various angles from it.
    [TestCase(45f, 0.5f, true)]
    [TestCase(80f, 0.5f, false)]
    [TestCase(80f, 1f, true)] // min dot 0.1: about 84 degrees
    [TestCase(88f, 1f, false)]
    [TestCase(88f, 5f, false)] // a tolerance above 1 still needs 0.1
    [TestCase(0f, 0.01f, true)]
    public void MovingInSameDirectionNeedsADotOfAtLeastOneTenth(float degrees, float tolerance, bool expected)
    {
        float r = (45f + degrees) * 0.017453292f;
        Touchwise.Finger first = Moved(0, 0, Vector2.Zero, new Vector2(10f, 10f));
        Touchwise.Finger second =
            Moved(1, 0, new Vector2(100f, 0f), new Vector2(100f + 10f * Mathf.Cos(r), 10f * Mathf.Sin(r)));
        FingerCollection pair = new FingerCollection();
        pair.Add(first);
        pair.Add(second);
        Assert.AreEqual(expected, pair.MovingInSameDirection(tolerance));
    }

    [Test]
    public void AFingerStillAtItsStartFailsTheDirectionTestButAloneItPasses()
    {
        Touchwise.Finger moved = Moved(0, 0, Vector2.Zero, new Vector2(10f, 0f));
        Touchwise.Finger still = Moved(1, 0, new Vector2(5f, 5f), new Vector2(5f, 5f));
        FingerCollection pair = new FingerCollection(new List<Touchwise.Finger> { moved, still });
        Assert.IsFalse(pair.MovingInSameDirection(1f));
        Assert.IsTrue(new FingerCollection(new List<Touchwise.Finger> { still }).MovingInSameDirection(0f));
    }

    [Test]
    public void OppositeMotionIsADotBelowTheThreshold()
    {
        Touchwise.Finger right = Moved(0, 0, Vector2.Zero, new Vector2(10f, 0f));
        Touchwise.Finger left = Moved(1, 0, new Vector2(50f, 0f), new Vector2(45f, 0f));
        Touchwise.Finger up = Moved(2, 0, Vector2.Zero, new Vector2(0f, 3f));
        Assert.IsTrue(Touchwise.MovingInOppositeDirections(right, left, -0.7f));
        Assert.IsFalse(Touchwise.MovingInOppositeDirections(right, up, -0.7f));
        Assert.IsFalse(Touchwise.MovingInOppositeDirections(right, up, 0f), "strictly below");
    }
}
}
