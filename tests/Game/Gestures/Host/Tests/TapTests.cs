using NUnit.Framework;
using VornaEngine;

namespace GesturesTests
{
using Gestures;

// Single and multi taps replayed at 1/64 s frames: 16 frames are 0.25 s and 32 frames 0.5 s.
public class TapTests : RecognizerFixture
{
    [Test]
    public void ASingleTapCompletesWhenTheFingerLifts()
    {
        TapRecognizer tap = Make<TapRecognizer>();
        tracks.Tap(0, 2, P(100f, 100f));
        Assert.AreEqual("f5 OnTap Completed (100,100) fingers=0 cluster=1 sel=- start=- taps=0", Replay(tap));
        Assert.AreEqual(GestureState.Idle, tap.Gestures[0].State);
    }

    [Test]
    public void ADoubleTapCountsTwoAndItsSecondPressJoinsTheWaitingGesture()
    {
        TapRecognizer tap = Make<TapRecognizer>(r =>
                                                {
                                                    r.RequiredTapCount = 2;
                                                    r.EventMessageName = "OnDoubleTap";
                                                });
        // The second press lands 10 px off; the gesture keeps the first press's position.
        tracks.Tap(0, 2, P(100f, 100f)).Tap(0, 15, P(110f, 100f));
        Assert.AreEqual("f18 OnDoubleTap Completed (100,100) fingers=0 cluster=2 sel=- start=- taps=2",
                        Replay(tap));
    }

    public struct Case
    {
        public string name;
        public int requiredFingers, requiredTaps;
        public float maxDuration, scale;
        public System.Action<TrackBuilder> track;
        public string reported;

        public override string ToString()
        {
            return name;
        }
    }

    static Case Row(string name, int fingers, int taps, System.Action<TrackBuilder> track, string reported,
                    float maxDuration = 0f, float scale = 1f)
    {
        Case c;
        c.name = name;
        c.requiredFingers = fingers;
        c.requiredTaps = taps;
        c.maxDuration = maxDuration;
        c.scale = scale;
        c.track = track;
        c.reported = reported;
        return c;
    }

    static readonly Vector2 A = new Vector2(100f, 100f);
    static readonly Vector2 B = new Vector2(140f, 100f);

    // What each track reports: the frame and tap count of the completed tap, or nothing.
    public static readonly Case[] Cases = {
        Row("press and release", 1, 1, t => t.Tap(0, 2, A), "f5 taps=0"),
        Row("a move of just under 20 px", 1, 1, t => t.Flick(0, 2, A, A + new Vector2(19.9f, 0f), 4),
            "f7 taps=0"),
        Row("a move of exactly 20 px fails", 1, 1, t => t.Flick(0, 2, A, A + new Vector2(20f, 0f), 4), ""),
        Row("the 20 px limit is raw pixels at scale 0.5", 1, 1,
            t => t.Flick(0, 2, A, A + new Vector2(20f, 0f), 4), "", 0f, 0.5f),
        Row("no duration limit", 1, 1, t => t.Hold(0, 2, A, 100), "f102 taps=0"),
        Row("a press of 0.3125 s fails a 0.3 s limit", 1, 1, t => t.Hold(0, 2, A, 21), "", 0.3f),
        Row("a press of 0.28 s passes a 0.3 s limit", 1, 1, t => t.Hold(0, 2, A, 19), "f21 taps=0", 0.3f),
        Row("two fingers lifting together", 2, 1, t => t.Tap(0, 2, A).Tap(1, 2, A + new Vector2(30f, 0f)),
            "f5 taps=0"),
        Row("one of two required fingers lifting fails", 2, 1,
            t => t.Hold(0, 2, A, 3).Hold(1, 2, A + new Vector2(30f, 0f), 8), ""),
        Row("double tap", 1, 2, t => t.DoubleTap(0, 2, A, 10), "f18 taps=2"),
        Row("first release after 0.5 s from the begin fails", 1, 2, t => t.DoubleTap(0, 2, A, 4, 33), ""),
        Row("second press 0.5 s after the first release fails", 1, 2, t => t.Tap(0, 2, A).Tap(0, 38, A), ""),
        Row("second release just within 0.5 s of the first", 1, 2, t => t.Tap(0, 2, A).Tap(0, 33, A, 4),
            "f37 taps=2"),
        Row("second release 0.5 s after the first fails", 1, 2, t => t.Tap(0, 2, A).Tap(0, 34, A, 4), ""),
        Row("second press 40 px away waits in vain", 1, 2, t => t.Tap(0, 2, A).Tap(0, 10, B), ""),
        Row("two fingers lifting together count a tap", 2, 2,
            t => t.DoubleTap(0, 2, A, 6).DoubleTap(1, 2, A + new Vector2(30f, 0f), 6), "f14 taps=2"),
        Row("one of two fingers left down over 0.25 s fails", 2, 2,
            t => t.Hold(0, 2, A, 3).Hold(1, 2, A + new Vector2(30f, 0f), 21), ""),
        Row("a late extra finger fails", 1, 2,
            t => t.Hold(0, 2, A, 24).Tap(1, 20, A + new Vector2(30f, 0f)).Tap(0, 30, A), ""),
        Row("an early extra finger counts the press as a tap", 1, 2,
            t => t.Hold(0, 2, A, 8).Hold(1, 6, A + new Vector2(30f, 0f), 2), "f10 taps=2"),
    };

    [TestCaseSource("Cases")]
    public void TheLimitsOfATap(Case c)
    {
        TapRecognizer tap = Make<TapRecognizer>(r =>
                                                {
                                                    r.RequiredFingerCount = c.requiredFingers;
                                                    r.RequiredTapCount = c.requiredTaps;
                                                    r.MaxDuration = c.maxDuration;
                                                });
        Touchwise.PixelDistanceScale = c.scale;
        c.track(tracks);
        string trace = Replay(tap);
        string reported = "";
        foreach (string line in Lines(trace))
            reported += (reported.Length > 0 ? "; " : "") + line.Split(' ')[0] + " " +
                        line.Substring(line.LastIndexOf(' ') + 1);
        Assert.AreEqual(c.reported, reported, trace);
    }

    [Test]
    public void APendingTapIsTheNearestWaitingGestureWithinTheThreshold()
    {
        TapRecognizer tap = Make<TapRecognizer>(r =>
                                                {
                                                    r.RequiredTapCount = 2;
                                                    r.MaxSimultaneousGestures = 3;
                                                });
        // Three first presses far apart; each waits for its second.
        tracks.Tap(0, 2, P(100f, 100f)).Tap(1, 2, P(400f, 100f)).Tap(2, 2, P(100f, 400f));
        rig.StartAll();
        rig.Steps(8);
        Assert.AreSame(tap.Gestures[0], tap.FindPendingTap(P(110f, 100f)));
        Assert.AreSame(tap.Gestures[1], tap.FindPendingTap(P(395f, 100f)));
        Assert.IsNull(tap.FindPendingTap(P(120f, 100f)), "20 px away is not within the threshold");
        Assert.IsNull(tap.FindPendingTap(P(250f, 250f)));
    }
}
}
