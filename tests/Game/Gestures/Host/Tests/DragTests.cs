using NUnit.Framework;
using Gestures;
using VornaEngine;

namespace GesturesTests
{
// Drags and long presses replayed at 1/64 s frames (64 frames are 1 s).
public class DragTests : RecognizerFixture
{
    static readonly Vector2 A = new Vector2(100f, 100f);

    [Test]
    public void ADragStartsPastFivePixelsAndItsReportsSumToTheTotalMovement()
    {
        DragRecognizer drag = Make<DragRecognizer>();
        rig.timeline.Drag(0, 2, 12, A, P(2f, 0f));
        Assert.AreEqual(
            Join("f5 OnDrag Started (106,100) fingers=0 cluster=1 sel=- start=- move=(6,0) total=(6,0)",
                 "f5 OnDrag Updated (106,100) fingers=0 cluster=1 sel=- start=- move=(0,0) total=(6,0)",
                 "f6 OnDrag Updated (108,100) fingers=0 cluster=1 sel=- start=- move=(2,0) total=(8,0)",
                 "f7 OnDrag Updated (110,100) fingers=0 cluster=1 sel=- start=- move=(2,0) total=(10,0)",
                 "f8 OnDrag Updated (112,100) fingers=0 cluster=1 sel=- start=- move=(2,0) total=(12,0)",
                 "f9 OnDrag Updated (114,100) fingers=0 cluster=1 sel=- start=- move=(2,0) total=(14,0)",
                 "f10 OnDrag Updated (116,100) fingers=0 cluster=1 sel=- start=- move=(2,0) total=(16,0)",
                 "f11 OnDrag Updated (118,100) fingers=0 cluster=1 sel=- start=- move=(2,0) total=(18,0)",
                 "f12 OnDrag Updated (120,100) fingers=0 cluster=1 sel=- start=- move=(2,0) total=(20,0)",
                 "f13 OnDrag Ended (120,100) fingers=0 cluster=1 sel=- start=- move=(2,0) total=(20,0)"),
            Replay(drag));
    }

    [Test]
    public void ADragReportsEveryFrameAlsoWhileTheFingerRests()
    {
        DragRecognizer drag = Make<DragRecognizer>();
        rig.timeline.Drag(0, 2, 6, A, P(3f, 0f)).Hold(0, 7, 12, A + P(12f, 0f));
        string[] lines = Lines(Replay(drag));
        Assert.AreEqual(11, lines.Length, string.Join("\n", lines));
        StringAssert.StartsWith("f12 OnDrag Updated (112,100)", lines[9]);
        StringAssert.EndsWith("move=(0,0) total=(12,0)", lines[9]);
    }

    public struct Case
    {
        public string name;
        public int fingers;
        public bool sameDirection;
        public System.Action<FingerTimeline> track;
        public string phases;

        public override string ToString()
        {
            return name;
        }
    }

    static Case Row(string name, int fingers, bool sameDirection, System.Action<FingerTimeline> track,
                    string phases)
    {
        Case c;
        c.name = name;
        c.fingers = fingers;
        c.sameDirection = sameDirection;
        c.track = track;
        c.phases = phases;
        return c;
    }

    // Fingers 60 degrees apart (dot 0.5), or side by side the same way.
    static readonly Vector2 Right = new Vector2(2f, 0f);
    static readonly Vector2 Sixty = new Vector2(1f, 1.7320508f);

    public static readonly Case[] Cases = {
        Row("4 px and rest never starts", 1, false,
            t => t.Drag(0, 2, 4, A, P(2f, 0f)).Hold(0, 5, 20, A + P(4f, 0f)), ""),
        Row("a finger added fails a running drag", 1, false,
            t => t.Drag(0, 2, 20, A, Right).Hold(1, 10, 20, A + P(30f, 0f)), "f5 Started; f10 Ended"),
        Row("two fingers the same way", 2, true,
            t => t.Drag(0, 2, 10, A, Right).Drag(1, 2, 10, A + P(0f, 30f), Right), "f5 Started; f11 Ended"),
        Row("two fingers 60 degrees apart do not start", 2, true,
            t => t.Drag(0, 2, 10, A, Right).Drag(1, 2, 10, A + P(0f, 30f), Sixty), ""),
        Row("60 degrees apart without the direction test", 2, false,
            t => t.Drag(0, 2, 10, A, Right).Drag(1, 2, 10, A + P(0f, 30f), Sixty), "f5 Started; f11 Ended"),
        Row("a turn of one finger fails a running same-direction drag", 2, true,
            t => t.Drag(0, 2, 14, A, Right)
                     .Drag(1, 2, 6, A + P(0f, 30f), Right)
                     .Drag(1, 7, 14, A + P(8f, 30f), P(-1f, 4f)),
            "f5 Started; f9 Ended"),
    };

    [TestCaseSource("Cases")]
    public void WhenADragStartsAndEnds(Case c)
    {
        DragRecognizer drag = Make<DragRecognizer>(r =>
                                                   {
                                                       r.RequiredFingerCount = c.fingers;
                                                       r.RequireSameDirection = c.sameDirection;
                                                   });
        c.track(rig.timeline);
        string trace = Replay(drag);
        string phases = "";
        foreach (string line in Lines(trace))
        {
            string[] words = line.Split(' ');
            if (words[2] != "Updated")
                phases += (phases.Length > 0 ? "; " : "") + words[0] + " " + words[2];
        }
        Assert.AreEqual(c.phases, phases, trace);
    }

    [Test]
    public void ALongPressCompletesAfterOneSecondWithinFivePixels()
    {
        LongPressRecognizer press = Make<LongPressRecognizer>();
        // Wanders 5 px from its start, which still counts as still.
        rig.timeline.Move(0, 2, 40, A, A + P(3f, 4f)).Hold(0, 41, 80, A + P(3f, 4f));
        Assert.AreEqual("f66 OnLongPress Completed (100,100) fingers=0 cluster=1 sel=- start=-",
                        Replay(press));
    }

    [TestCase(65, 0f, "", TestName = "lifted one frame short of the hold")]
    [TestCase(70, 5.01f, "", TestName = "more than 5 px before the hold fails")]
    [TestCase(70, 0f, "f66", TestName = "held past the hold")]
    public void WhenALongPressCompletes(int lastDownFrame, float strayed, string completed)
    {
        LongPressRecognizer press = Make<LongPressRecognizer>();
        rig.timeline.Move(0, 2, 30, A, A + P(strayed, 0f)).Hold(0, 31, lastDownFrame, A + P(strayed, 0f));
        string trace = Replay(press);
        Assert.AreEqual(completed, trace.Length > 0 ? trace.Split(' ')[0] : "", trace);
    }

    [Test]
    public void TheHoldTimeIsTestedBeforeTheMove()
    {
        LongPressRecognizer press = Make<LongPressRecognizer>();
        // Still until the hold is reached, and 40 px away in that very frame.
        rig.timeline.Hold(0, 2, 65, A).Hold(0, 66, 70, A + P(40f, 0f));
        StringAssert.StartsWith("f66 OnLongPress Completed", Replay(press));
    }
}
}
