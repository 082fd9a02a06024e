using NUnit.Framework;
using VornaEngine;

namespace GesturesTests
{
using Gestures;

// Seeded random presses through a whole gesture set-up and a point-cloud recognizer: every report
// keeps the invariants, and once all fingers are up and every gesture idle no finger is still held
// by a recognizer. A failing seed's tracks are written out to be replayed.
public class RandomTrackTests : RecognizerFixture
{
    static GestureState FirstState(GestureRecognizer r)
    {
        System.Reflection.PropertyInfo gestures = r.GetType().GetProperty("Gestures");
        System.Collections.IList list = (System.Collections.IList)gestures.GetValue(r, null);
        foreach (Gesture g in list)
        {
            if (g.State != GestureState.Idle)
                return g.State;
        }
        return GestureState.Idle;
    }

    [TestCase(1)]
    [TestCase(2)]
    [TestCase(3)]
    [TestCase(72)]
    public void RandomPressesKeepTheInvariants(int seed)
    {
        GameObject holder = rig.Make("Setup");
        TBGestureSetup setup = holder.AddComponent<TBGestureSetup>();
        setup.Start();
        GestureRecognizer[] made = { setup.tapRecognizer,
                                     setup.doubleTapRecognizer,
                                     setup.dragRecognizer,
                                     setup.swipeRecognizer,
                                     setup.longPressRecognizer,
                                     setup.pinchRecognizer,
                                     setup.twistRecognizer,
                                     setup.twoFingerTapRecognizer,
                                     setup.twoFingerDragRecognizer,
                                     setup.twoFingerSwipeRecognizer,
                                     setup.twoFingerLongPressRecognizer };
        foreach (GestureRecognizer r in made)
            rig.Adopt(r);
        PointCloudGestureTemplate line = ScriptableObject.CreateInstance<PointCloudGestureTemplate>();
        line.name = "line";
        line.AddPoint(0, 0f, 0f);
        line.AddPoint(0, 10f, 0f);
        line.FinishPoints();
        PointCloudRegognizer shapes = Make<PointCloudRegognizer>(r =>
                                                                 {
                                                                     r.Templates.Add(line);
                                                                     r.MaxSimultaneousGestures = 2;
                                                                 });
        tracks.Random(seed, 5, 400);
        try
        {
            Replay(made[0], made[1], made[2], made[3], made[4], made[5], made[6], made[7], made[8], made[9],
                   made[10], shapes);
            // Past the longest wait of a multi-tap for its next press.
            rig.Steps(40);
            foreach (GestureRecognizer r in made)
                Assert.AreEqual(GestureState.Idle, FirstState(r), r.EventMessageName);
            for (int i = 0; i < Touchwise.FingerCount; i++)
            {
                Touchwise.Finger finger = Touchwise.GetFinger(i);
                Assert.AreEqual(
                    0, finger.Recognizers.Count,
                    finger + " still held by " +
                        (finger.Recognizers.Count > 0 ? finger.Recognizers[0].EventMessageName : ""));
            }
            Assert.Greater(Lines(rig.trace.Text).Length, 50, "the tracks made gestures");
        }
        finally
        {
            Object.DestroyImmediate(line);
        }
    }
}
}
