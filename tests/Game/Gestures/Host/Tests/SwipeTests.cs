using NUnit.Framework;
using VornaEngine;

namespace GesturesTests
{
using Gestures;

// Swipes replayed at 1/64 s frames, and the swipe's maths on its own.
public class SwipeTests : RecognizerFixture
{
    static readonly Vector2 A = new Vector2(400f, 200f);

    [Test]
    public void AFlickLeftReportsItsDirectionAndSpeedAtLift()
    {
        SwipeRecognizer swipe = Make<SwipeRecognizer>();
        // 121.9 px in the 13 frames (0.203 s) from the first move to the last: about 600 px/s.
        tracks.Flick(0, 2, A, A + P(-121.8f, 5f), 14);
        string trace = Replay(swipe);
        StringAssert.StartsWith(
            "f17 OnSwipe Completed (278.2,205) fingers=0 cluster=1 sel=- start=- move=(-121.8,5) speed=",
            trace);
        StringAssert.EndsWith(" dir=Left", trace);
        SwipeGesture g = swipe.Gestures[0];
        Assert.AreEqual(600f, g.Speed, 5f);
    }

    public struct Case
    {
        public string name;
        public float scale, maxLength;
        public Vector2[] path;
        public float speed;
        public string result;

        public override string ToString()
        {
            return name;
        }
    }

    static Case Row(string name, Vector2[] path, float pixelsPerFrame, string result, float scale = 1f,
                    float maxLength = 0f)
    {
        Case c;
        c.name = name;
        c.path = path;
        c.speed = pixelsPerFrame;
        c.result = result;
        c.scale = scale;
        c.maxLength = maxLength;
        return c;
    }

    static Vector2[] Path(params float[] xy)
    {
        Vector2[] points = new Vector2[xy.Length / 2];
        for (int i = 0; i < points.Length; i++)
            points[i] = new Vector2(200f + xy[2 * i], 200f + xy[2 * i + 1]);
        return points;
    }

    // 10 px a frame is 640 px/s; 1 px a frame 64.
    public static readonly Case[] Cases = {
        Row("straight right", Path(0, 0, 200, 0), 10f, "Right"),
        Row("up and to the left", Path(0, 0, -100, 100), 10f, "UpLeft"),
        Row("a slow drag fails", Path(0, 0, 60, 0), 1f, ""),
        Row("a turn of 59 degrees after 60 px fails", Path(0, 0, 60, 0, 60, 100), 10f, ""),
        Row("a turn of 45 degrees within the first 50 px is not counted", Path(0, 0, 21, 21, 221, 21), 10f,
            "Right"),
        Row("no upper limit with 0", Path(0, 0, 600, 0), 20f, "Right"),
        Row("longer than a limit of 300 fails", Path(0, 0, 310, 0), 10f, "", 1f, 300f),
        Row("within a limit of 300", Path(0, 0, 290, 0), 10f, "Right", 1f, 300f),
        Row("150 px/s passes at scale 1", Path(0, 0, 100, 0), 2.34375f, "Right"),
        Row("and fails at scale 0.5", Path(0, 0, 100, 0), 2.34375f, "", 0.5f),
    };

    [TestCaseSource("Cases")]
    public void WhatASwipeReports(Case c)
    {
        SwipeRecognizer swipe = Make<SwipeRecognizer>(r => r.MaxLength = c.maxLength);
        Touchwise.PixelDistanceScale = c.scale;
        tracks.Drag(0, 2, c.path, c.speed);
        string trace = Replay(swipe);
        Assert.AreEqual(c.result, trace.Length > 0 ? trace.Substring(trace.LastIndexOf("dir=") + 4) : "",
                        trace);
    }

    [Test]
    public void ASecondFingerOrAShortMoveFailsIt()
    {
        SwipeRecognizer swipe = Make<SwipeRecognizer>();
        rig.timeline.Drag(0, 2, 10, A, P(10f, 0f)).Hold(1, 6, 10, A + P(20f, 20f));
        rig.timeline.Move(2, 20, 22, P(100f, 400f), P(100.9f, 400f));
        Assert.AreEqual("", Replay(swipe));
    }

    [TestCase(CompassDirection.None, false)]
    [TestCase(CompassDirection.Left, true)]
    [TestCase(CompassDirection.Right, true)]
    [TestCase(CompassDirection.UpLeft, false)]
    [TestCase(CompassDirection.Left | CompassDirection.UpLeft, false)]
    public void AllowedDirectionsOfLeftAndRight(CompassDirection direction, bool allowed)
    {
        SwipeRecognizer swipe =
            Make<SwipeRecognizer>(r => r.AllowedDirections = CompassDirection.Left | CompassDirection.Right);
        Assert.AreEqual(allowed, swipe.IsAllowedDirection(direction));
    }

    // Steps with sample counts 0 to 2 are exempt from the speed and the turn tests.
    [TestCase(2, 5f, 0f, GestureState.Active, TestName = "slow but exempt")]
    [TestCase(3, 5f, 0f, GestureState.Failed, TestName = "slow from the fourth step")]
    [TestCase(3, 200f, 30f, GestureState.Failed, TestName = "a 30 degree turn past 50 px")]
    [TestCase(2, 200f, 30f, GestureState.Active, TestName = "a 30 degree turn while exempt")]
    [TestCase(3, 40f, 30f, GestureState.Active, TestName = "a 30 degree turn within 50 px")]
    public void OneStepOfTheSwipeKernel(int samples, float length, float turn, GestureState expected)
    {
        float radians = turn * 0.017453292f;
        Vector2 previous = P(length, 0f);
        Vector2 move = P(length * Mathf.Cos(radians), length * Mathf.Sin(radians));
        float speed = 0f, deviation = 0f;
        int count = samples;
        GestureState state = SwipeKernel.Step(previous, move, 1f, 0.1f, 1f, 0f, 100f, 25f, ref speed,
                                              ref deviation, ref count);
        Assert.AreEqual(expected, state);
        Assert.AreEqual(length / 0.1f, speed, 1e-2f);
        if (state == GestureState.Active)
            Assert.AreEqual(samples + 1, count);
    }
}
}
