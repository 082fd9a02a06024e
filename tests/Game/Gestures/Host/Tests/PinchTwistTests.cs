using NUnit.Framework;
using Gestures;
using VornaEngine;

namespace GesturesTests
{
// Pinches and twists replayed at 1/64 s frames, fed every touch of the screen, and their maths.
public class PinchTwistTests : RecognizerFixture
{
    static readonly Vector2 C = new Vector2(300f, 200f);

    [Test]
    public void APinchOutReportsEveryGapChangeAndIsIdleInTheFrameItEnds()
    {
        PinchRecognizer pinch = Make<PinchRecognizer>();
        // 100 px apart spreading to 130 in 10 frames; both lift at frame 13.
        tracks.Pinch(2, C, 100f, 130f, 10);
        rig.StartAll();
        invariants.Watch(pinch);
        rig.Steps(14);
        Assert.AreEqual(
            Join("f3 OnPinch Started (300,200) fingers=0,1 cluster=0 sel=- start=- delta=3 gap=103",
                 "f4 OnPinch Updated (300,200) fingers=0,1 cluster=0 sel=- start=- delta=3 gap=106",
                 "f5 OnPinch Updated (300,200) fingers=0,1 cluster=0 sel=- start=- delta=3 gap=109",
                 "f6 OnPinch Updated (300,200) fingers=0,1 cluster=0 sel=- start=- delta=3 gap=112",
                 "f7 OnPinch Updated (300,200) fingers=0,1 cluster=0 sel=- start=- delta=3 gap=115",
                 "f8 OnPinch Updated (300,200) fingers=0,1 cluster=0 sel=- start=- delta=3 gap=118",
                 "f9 OnPinch Updated (300,200) fingers=0,1 cluster=0 sel=- start=- delta=3 gap=121",
                 "f10 OnPinch Updated (300,200) fingers=0,1 cluster=0 sel=- start=- delta=3 gap=124",
                 "f11 OnPinch Updated (300,200) fingers=0,1 cluster=0 sel=- start=- delta=3 gap=127",
                 "f12 OnPinch Updated (300,200) fingers=0,1 cluster=0 sel=- start=- delta=3 gap=130",
                 "f13 OnPinch Ended (300,200) fingers=0,1 cluster=0 sel=- start=- delta=0 gap=130"),
            rig.trace.Text);
        Assert.AreEqual(GestureState.Idle, pinch.Gestures[0].State);
        Assert.That(invariants.Faults, Is.Empty);
    }

    [Test]
    public void ATwistCounterClockwiseIsPositiveAndItsTotalIsTheSumOfItsReports()
    {
        TwistRecognizer twist = Make<TwistRecognizer>();
        tracks.Twist(2, C, 100f, 0f, 30f, 10);
        rig.StartAll();
        invariants.Watch(twist);
        rig.Steps(14);
        string[] lines = Lines(rig.trace.Text);
        Assert.AreEqual(12, lines.Length, rig.trace.Text);
        StringAssert.StartsWith(
            "f3 OnTwist Started (300,200) fingers=0,1 cluster=0 sel=- start=- delta=0 total=0", lines[0]);
        StringAssert.StartsWith(
            "f3 OnTwist Updated (300,200) fingers=0,1 cluster=0 sel=- start=- delta=3 total=3", lines[1]);
        StringAssert.StartsWith(
            "f13 OnTwist Ended (300,200) fingers=0,1 cluster=0 sel=- start=- delta=0 total=30", lines[11]);
        Assert.AreEqual(GestureState.Idle, twist.Gestures[0].State);
        Assert.That(invariants.Faults, Is.Empty);
    }

    public struct Case
    {
        public string name;
        public System.Action<FingerTimeline> track;
        public string pinch, twist;

        public override string ToString()
        {
            return name;
        }
    }

    static Case Row(string name, System.Action<FingerTimeline> track, string pinch, string twist)
    {
        Case c;
        c.name = name;
        c.track = track;
        c.pinch = pinch;
        c.twist = twist;
        return c;
    }

    static readonly Vector2 L = new Vector2(250f, 200f);
    static readonly Vector2 R = new Vector2(350f, 200f);

    // The phases each recognizer reports, with the delta of every report.
    public static readonly Case[] Cases = {
        Row("both moving the same way", t => t.Drag(0, 2, 10, L, P(2f, 0f)).Drag(1, 2, 10, R, P(2f, 0f)), "",
            ""),
        Row("one resting", t => t.Hold(0, 2, 10, L).Drag(1, 2, 10, R, P(2f, 0f)), "", ""),
        Row("a third finger ends them",
            t => t.Drag(0, 2, 12, L, P(-1f, 0f)).Drag(1, 2, 12, R, P(1f, 0f)).Hold(2, 6, 12, P(100f, 100f)),
            "f3 Started 2; f4 Updated 2; f5 Updated 2; f6 Ended 0", ""),
        // Finger 0 spreads throughout; finger 1 rests in frames 7-13, still moving by the moving hold
        // in 7-9: those three changes are dropped, those of 10-13 come with the next report.
        Row("a change made at rest comes with the next report",
            t => t.Drag(0, 2, 6, L, P(-1f, 0f))
                     .Drag(0, 7, 15, L + P(-5f, 0f), P(-1f, 0f))
                     .Drag(1, 2, 6, R, P(1f, 0f))
                     .Hold(1, 7, 12, R + P(4f, 0f))
                     .Drag(1, 13, 15, R + P(4f, 0f), P(1f, 0f)),
            "f3 Started 2; f4 Updated 2; f5 Updated 2; f6 Updated 2; f14 Updated 6; f15 Updated 2; f16 Ended 0",
            ""),
        // Finger 1 lifts at frame 9 and lands again at 12: the first pinch ends at once, a new one
        // begins once both move apart again, its Started report carrying the change since the
        // start positions (finger 0's first touch, finger 1's second).
        Row("a finger put back down begins a new pinch",
            t => t.Drag(0, 2, 20, L, P(-1f, 0f))
                     .Drag(1, 2, 8, R, P(1f, 0f))
                     .Drag(1, 12, 20, R + P(10f, 0f), P(1f, 0f)),
            "f3 Started 2; f4 Updated 2; f5 Updated 2; f6 Updated 2; f7 Updated 2; f8 Updated 2; f9 Ended 0; " +
                "f13 Started 12; f14 Updated 2; f15 Updated 2; f16 Updated 2; f17 Updated 2; f18 Updated 2; " +
                "f19 Updated 2; f20 Updated 2; f21 Ended 0",
            ""),
        Row("a twist about the middle",
            t =>
            {
                for (int i = 0; i <= 8; i++)
                {
                    float a = i * 2f * 0.017453292f;
                    Vector2 half = P(Mathf.Cos(a), Mathf.Sin(a)) * 50f;
                    t.Hold(0, 2 + i, 2 + i, P(300f, 200f) + half).Hold(1, 2 + i, 2 + i, P(300f, 200f) - half);
                }
            },
            "",
            "f3 Started 0; f3 Updated 2; f4 Updated 2; f5 Updated 2; f6 Updated 2; f7 Updated 2; f8 Updated 2; f9 Updated 2; f10 Updated 2; f11 Ended 0"),
        Row("half a degree since touch-down does not start a twist",
            t =>
            {
                t.Hold(0, 2, 2, P(350f, 200f)).Hold(1, 2, 2, P(250f, 200f));
                t.Hold(0, 3, 8, P(350f, 200.4363f)).Hold(1, 3, 8, P(250f, 199.5637f));
            },
            "", ""),
    };

    static string Reports(string trace)
    {
        string reports = "";
        foreach (string line in Lines(trace))
        {
            string[] words = line.Split(' ');
            string delta = "";
            foreach (string word in words)
            {
                if (word.StartsWith("delta="))
                    delta = word.Substring(6);
            }
            reports += (reports.Length > 0 ? "; " : "") + words[0] + " " + words[2] + " " + delta;
        }
        return reports;
    }

    [TestCaseSource("Cases")]
    public void WhatPinchAndTwistReport(Case c)
    {
        PinchRecognizer pinch = Make<PinchRecognizer>();
        TwistRecognizer twist = Make<TwistRecognizer>();
        c.track(rig.timeline);
        string trace = Replay(pinch, twist);
        Assert.AreEqual(c.pinch, Reports(Only(trace, "OnPinch")), trace);
        Assert.AreEqual(c.twist, Reports(Only(trace, "OnTwist")), trace);
    }

    static string Only(string trace, string message)
    {
        string kept = "";
        foreach (string line in Lines(trace))
        {
            if (line.Split(' ')[1] == message)
                kept += (kept.Length > 0 ? "\n" : "") + line;
        }
        return kept;
    }

    [Test]
    public void SettingTheFingerCountWarnsAndKeepsTwo()
    {
        using (LogRecorder log = new LogRecorder())
        {
            PinchRecognizer pinch = Make<PinchRecognizer>();
            TwistRecognizer twist = Make<TwistRecognizer>();
            pinch.RequiredFingerCount = 3;
            twist.RequiredFingerCount = 1;
            Assert.AreEqual(2, pinch.RequiredFingerCount);
            Assert.AreEqual(2, twist.RequiredFingerCount);
            Assert.AreEqual(2, log.Count(LogRecorder.WarningType, PinchRecognizer.FingerCountWarning));
        }
    }

    // The start test compares squared gaps: at 100 px apart a change of 0.13 px already starts a
    // pinch with the default threshold of 5.
    [TestCase(100f, 100.13f, 1f, true)]
    [TestCase(100f, 100.12f, 1f, false)]
    [TestCase(10f, 11f, 1f, false)]
    [TestCase(10f, 11f, 2f, true)]
    public void ThePinchStartTestOnSquaredGaps(float startGap, float gap, float scale, bool starts)
    {
        Assert.AreEqual(starts,
                        PinchKernel.MeetsStart(P(0f, 0f), P(startGap, 0f), P(0f, 0f), P(gap, 0f), scale, 5f));
    }

    [TestCase(0f, 10f, 10f)]
    [TestCase(90f, 10f, -80f)]
    [TestCase(0f, -30f, -30f)]
    [TestCase(170f, -170f, 20f)]
    public void TheTwistTurnIsPositiveCounterClockwise(float fromDegrees, float toDegrees, float expected)
    {
        float a = fromDegrees * 0.017453292f, b = toDegrees * 0.017453292f;
        Vector2 from = P(Mathf.Cos(a), Mathf.Sin(a)) * 40f, to = P(Mathf.Cos(b), Mathf.Sin(b)) * 40f;
        Assert.AreEqual(expected, TwistKernel.SignedRotation(C + to, C - to, C + from, C - from), 1e-3f);
    }
}
}
