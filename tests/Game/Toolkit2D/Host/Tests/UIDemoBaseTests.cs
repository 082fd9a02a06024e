using System.Collections;
using NUnit.Framework;
using VornaEngine;

namespace Toolkit2DTests
{
// The demo base's fly-in and fly-out panels and its tweens, on frames of 1/60 s.
[TestFixture]
public class UIDemoBaseTests : UIFixture
{
    const float Near = 1e-3f;

    plkUIDemoBase Demo()
    {
        return Make("Demo").AddComponent<plkUIDemoBase>();
    }

    static float AngleZ(Transform t)
    {
        float z = t.localEulerAngles.z % 360f;
        return z > 180f ? z - 360f : z;
    }

    static void AreNear(Vector3 expected, Vector3 actual, string what)
    {
        Assert.AreEqual(expected.x, actual.x, Near, what + " x");
        Assert.AreEqual(expected.y, actual.y, Near, what + " y");
        Assert.AreEqual(expected.z, actual.z, Near, what + " z");
    }

    // New behaviours get their Start in the frame stage after Update.
    public static void StartBehaviour(MonoBehaviour behaviour)
    {
        Native.RunDelayedCalls();
    }

    // The UI clock runs a frame before each test, as it has in a scene.
    [SetUp]
    public void FirstFrame()
    {
        Frame();
    }

    [Test]
    public void APanelIsWrappedRecordedAndFliesInFromTheLeftInAThirdOfASecond()
    {
        plkUIDemoBase demo = Demo();
        Transform panel = Make("Panel").transform;
        panel.position = new Vector3(10.5f, 3.25f, 0f);
        demo.ShowAnimated(panel);
        Assert.IsTrue(panel.gameObject.activeSelf);
        AreNear(new Vector3(0.5f, 0.25f, 0f), demo.states[panel].position, "recorded");
        AreNear(new Vector3(-5f, 0f, 0f), panel.localPosition, "start");
        AreNear(Vector3.Zero, panel.localScale, "start scale");
        Assert.AreEqual(10f, AngleZ(panel), Near, "start angle");

        Frames(9);
        float s = (float)System.Math.Sin(System.Math.PI / 4.0);
        // Linear would be at -2.25 and 5 degrees.
        Assert.AreEqual(-5f + 5.5f * s, panel.localPosition.x, 0.1f, "half-way, sine eased");
        Assert.AreEqual(10f - 10f * s, AngleZ(panel), 0.2f);

        Frames(11);
        AreNear(new Vector3(0.5f, 0.25f, 0f), panel.localPosition, "rest");
        AreNear(Vector3.One, panel.localScale, "rest scale");
        Assert.AreEqual(0f, AngleZ(panel), Near);
    }

    [Test]
    public void AHiddenPanelFliesOutToTheRightAndComesBackToItsFirstRecord()
    {
        plkUIDemoBase demo = Demo();
        Transform panel = Make("Panel").transform;
        panel.position = new Vector3(0.5f, 0.5f, 0f);
        demo.HideAnimated(panel);
        Assert.IsFalse(panel.gameObject.activeSelf, "recorded and left inactive");
        Frames(20);
        AreNear(new Vector3(5f, 0f, 0f), panel.localPosition, "out");
        AreNear(Vector3.Zero, panel.localScale, "out scale");
        Assert.AreEqual(-10f, AngleZ(panel), Near);
        Assert.IsFalse(panel.gameObject.activeSelf, "hidden at the end");

        demo.ShowAnimated(panel);
        Assert.AreEqual(1, demo.states.Count, "the first record is reused");
        Frames(20);
        AreNear(new Vector3(0.5f, 0.5f, 0f), panel.localPosition, "back");
        Assert.AreEqual(0f, AngleZ(panel), Near);
    }

    [Test]
    public void AZeroDurationTweenEndsInItsFirstPass()
    {
        plkUIDemoBase demo = Demo();
        Transform t = Make("Moved").transform;
        IEnumerator[] tweens = {
            demo.TweenPosition(t, 0f, new Vector3(1f, 2f, 3f)),
            demo.TweenLocal(t, 0f, new Vector3(4f, 5f, 6f), new Vector3(2f, 2f, 2f), 30f),
        };
        Assert.IsFalse(tweens[0].MoveNext());
        AreNear(new Vector3(1f, 2f, 3f), t.position, "position");
        Assert.IsFalse(tweens[1].MoveNext());
        AreNear(new Vector3(4f, 5f, 6f), t.localPosition, "local");
        AreNear(new Vector3(2f, 2f, 2f), t.localScale, "scale");
        Assert.AreEqual(30f, AngleZ(t), Near);
    }

    [Test]
    public void AnAngleTweenFromAPositiveAngleTurnsThroughTheNegativeRange()
    {
        plkUIDemoBase demo = Demo();
        Transform t = Make("Lever").transform;
        t.localEulerAngles = new Vector3(0f, 0f, 90f);
        demo.StartCoroutine(demo.TweenAngleZ(t, 1f, 0f));
        Frames(6);
        // From -270 towards 0: a tenth of the way in smooth step is below -260, which 90 -> 0
        // would never reach.
        float z = AngleZ(t);
        Assert.IsTrue(z > 90f || z < -90f, "z = " + z);
        Frames(60);
        Assert.AreEqual(0f, AngleZ(t), Near);
    }

    [Test]
    public void ARegionTweenMovesBothCornersOnTheUIClock()
    {
        plkUIDemoBase demo = Demo();
        plkUIRegion region = Make("Region").AddComponent<plkUIRegion>();
        region.SetWorldCorners(new Vector3(0f, 0f, 0f), new Vector3(1f, 1f, 0f));
        demo.StartCoroutine(
            demo.TweenRegionCorners(region, 0.15f, new Vector3(-1f, -1f, 0f), new Vector3(2f, 3f, 0f)));
        Frames(12);
        AreNear(new Vector3(-1f, -1f, 0f), region.GetWorldMinCorner(), "min");
        AreNear(new Vector3(2f, 3f, 0f), region.GetWorldMaxCorner(), "max");
    }

    [Test]
    public void AtTimeScaleZeroThePositionTweenWaits()
    {
        plkUIDemoBase demo = Demo();
        Transform t = Make("Moved").transform;
        demo.StartCoroutine(demo.TweenPosition(t, 0.1f, new Vector3(10f, 0f, 0f)));
        Native.SetTimeScale(0f);
        Frames(20);
        AreNear(Vector3.Zero, t.position, "scaled time stopped");
        Native.SetTimeScale(1f);
        Frames(10);
        AreNear(new Vector3(10f, 0f, 0f), t.position, "goes on");
    }

    // Whether a tween of 0.1 s has ended after half a second of real time at time scale 0: the
    // ones on the UI clock have, those on scaled time wait.
    [TestCase("TweenLocal", true)]
    [TestCase("TweenRegionCorners", true)]
    [TestCase("TweenPosition", false)]
    [TestCase("TweenAngleZ", false)]
    [TestCase("Shake", false)]
    public void AtTimeScaleZeroOnlyTheUIClockTweensGoOn(string tween, bool ends)
    {
        plkUIDemoBase demo = Demo();
        Transform t = Make("Moved").transform;
        plkUIRegion region = Make("Region").AddComponent<plkUIRegion>();
        Vector3 one = Vector3.One;
        IEnumerator run = tween == "TweenLocal"           ? demo.TweenLocal(t, 0.1f, one, one, 5f)
                          : tween == "TweenRegionCorners" ? demo.TweenRegionCorners(region, 0.1f, -one, one)
                          : tween == "TweenPosition"      ? demo.TweenPosition(t, 0.1f, one)
                          : tween == "TweenAngleZ"        ? demo.TweenAngleZ(t, 0.1f, 5f)
                                                          : demo.Shake(t, 0.1f, one, one);
        Native.SetTimeScale(0f);
        bool going = run.MoveNext();
        for (int i = 0; i < 30 && going; i++)
        {
            Frame();
            going = run.MoveNext();
        }
        Assert.AreEqual(ends, !going);
    }

    [Test]
    public void AShakeJittersByAHundredthAndEndsWhereItBegan()
    {
        plkUIDemoBase demo = Demo();
        Transform t = Make("Shaken").transform;
        t.position = new Vector3(1f, 2f, 3f);
        t.localEulerAngles = new Vector3(0f, 0f, 30f);
        Quaternion rotation = t.rotation;
        IEnumerator run = demo.Shake(t, 0.1f, new Vector3(1f, 0f, 0f), new Vector3(0f, 0f, 1f));
        Assert.IsTrue(run.MoveNext());
        Assert.AreEqual(0.01f, (t.position - new Vector3(1f, 2f, 3f)).magnitude, 1e-5f,
                        "full strength at first");
        Assert.AreEqual(0f, t.position.y - 2f, 1e-6f, "along the position amplitude only");
        while (run.MoveNext())
            Frame();
        Assert.AreEqual(new Vector3(1f, 2f, 3f), t.position);
        Assert.AreEqual(rotation, t.rotation);
    }
}
}
