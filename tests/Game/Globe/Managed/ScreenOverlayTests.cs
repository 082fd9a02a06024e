using NUnit.Framework;
using VornaEngine;

namespace Game.GlobeTests
{
// The screen overlays laid out for 960 x 640 on other screens: the cross by its anchor and the
// height scale, the segment by width and height, the sweep and the spinning circle.
[TestFixture]
public class ScreenOverlayTests
{
    GlobeRig rig;

    [TearDown]
    public void Stop()
    {
        if (rig != null)
            rig.Dispose();
        rig = null;
    }

    ScreenCrosshair Cross(ScreenAnchor anchor, float x, float y)
    {
        ScreenCrosshair cross = rig.Make("Cross").AddComponent<ScreenCrosshair>();
        cross.anchor = anchor;
        cross.position = new Vector2(x, y);
        rig.Frame(GlobeRig.FrameSeconds);
        return cross;
    }

    [TestCase(ScreenAnchor.BottomLeft, 20f, 20f)]
    [TestCase(ScreenAnchor.BottomRight, 1116f, 20f)]
    [TestCase(ScreenAnchor.TopLeft, 20f, 620f)]
    [TestCase(ScreenAnchor.TopRight, 1116f, 620f)]
    public void OnAWideScreenTheCrossKeepsItsSizeAtItsCorner(ScreenAnchor anchor, float x, float y)
    {
        rig = new GlobeRig(1136, 640);
        ScreenCrosshair cross = Cross(anchor, 20f, 20f);
        Assert.AreEqual(new Vector2(x, y), cross.Centre());
        Assert.AreEqual(new Vector2(x - 10f, y), cross.horizontalPoints[0]);
        Assert.AreEqual(new Vector2(x, y + 10f), cross.verticalPoints[1]);
    }

    [Test]
    public void OnAFourThreeScreenTheCrossLinesAre48By12()
    {
        rig = new GlobeRig(2048, 1536);
        ScreenCrosshair cross = Cross(ScreenAnchor.BottomLeft, 100f, 100f);
        Vector2[] h = cross.horizontalLine.pointsXY;
        Vector2[] v = cross.verticalLine.pointsXY;
        Assert.AreEqual(48f, (h[1] - h[0]).magnitude, 1e-3f);
        Assert.AreEqual(48f, (v[1] - v[0]).magnitude, 1e-3f);
        Assert.AreEqual(0f, h[1].y - h[0].y, "across");
        Assert.AreEqual(12f, 2f * cross.horizontalLine.halfWidths[0], 1e-4f);
        Assert.AreEqual(12f, 2f * cross.verticalLine.halfWidths[0], 1e-4f);
        Assert.AreEqual(240f, cross.Centre().x, 1e-3f, "x too scales by the height");
        Assert.AreEqual(240f, cross.Centre().y, 1e-3f);
        Object.DestroyImmediate(cross);
        Assert.IsNull(cross.horizontalLine, "the lines go with the component");
    }

    [TestCase(1136, 640)]
    [TestCase(2048, 1536)]
    public void TheSegmentSpansTheDiagonalWithItsPixelWidth(int w, int h)
    {
        rig = new GlobeRig(w, h);
        GameObject holder = rig.Make("Segment");
        holder.SetActive(false);
        ScreenSegment segment = holder.AddComponent<ScreenSegment>();
        segment.secondX = 960f;
        segment.secondY = 640f;
        segment.width = 3f;
        holder.SetActive(true);
        rig.Frame(GlobeRig.FrameSeconds);
        Assert.AreEqual(new Vector2(0f, 0f), segment.points[0]);
        Assert.AreEqual(new Vector2(w, h), segment.points[1]);
        Assert.AreEqual(1.5f, segment.line.halfWidths[0], 1e-5f, "the width is not converted");
    }

    [Test]
    public void TheSweepTurnsByItsSpeedEachFixedStepFromARandomStart()
    {
        rig = new GlobeRig(2048, 1536);
        GameObject holder = rig.Make("Sweep");
        holder.SetActive(false);
        RadarSweepLine sweep = holder.AddComponent<RadarSweepLine>();
        sweep.firstRadius = 10f;
        sweep.secondRadius = 100f;
        sweep.width = 2f;
        sweep.speed = 1f;
        sweep.randomise = true;
        holder.SetActive(true);
        rig.Updated(sweep);
        Assert.That(sweep.speed, Is.InRange(0.5f, 1.5f));
        Assert.That(sweep.phase, Is.InRange(0f, 1f));
        Assert.AreEqual(240f, sweep.secondRadiusPixels, 1e-3f);
        Assert.AreEqual(4.8f, sweep.widthPixels, 1e-4f);
        rig.Frame(GlobeRig.FrameSeconds);
        Assert.AreEqual(new Vector2(1024f, 768f), sweep.centre);
        float phase = sweep.phase;
        sweep.running = true;
        Time.fixedDeltaTime = 0.05f;
        rig.Frame(0.2);
        Assert.AreEqual(phase + sweep.speed * 0.05f, sweep.phase, 1e-5f,
                        "one fixed step a frame, whatever its length");
        Vector2 tip = sweep.points[1] - sweep.centre;
        Assert.AreEqual(240f, tip.magnitude, 1e-2f);
        double a = 2.0 * System.Math.PI * sweep.phase;
        Assert.AreEqual((float)System.Math.Cos(a), tip.x / 240f, 1e-4f);
    }

    [Test]
    public void TheCircleSpinsRoundTheScreenCentre()
    {
        rig = new GlobeRig(2048, 1536);
        SpinningScreenCircle circle = rig.Add<SpinningScreenCircle>(rig.Make("Circle"));
        circle.radius = 40f;
        circle.spinSpeed = 90f;
        rig.Frame(GlobeRig.FrameSeconds);
        Assert.AreEqual(96f, circle.radiusPixels, 1e-4f);
        Assert.AreEqual(12f, circle.widthPixels, 1e-4f);
        Assert.AreEqual(51, circle.points.Length);
        Vector2 first = circle.line.pointsXY[0];
        circle.running = true;
        rig.Frame(GlobeRig.FrameSeconds);
        Assert.AreEqual(90f * 0.02f, circle.spinAngle, 1e-5f);
        Vector2 turned = circle.line.pointsXY[0];
        Assert.AreNotEqual(first, turned);
        foreach (Vector2 p in circle.line.pointsXY)
            Assert.AreEqual(96f, (p - new Vector2(1024.5f, 768.5f)).magnitude, 0.01f,
                            "on the circle round the centre");
    }

    [Test]
    public void AfterTheScreenChangesTheCircleFollowsItsCentreAndTheSweepDoesNot()
    {
        rig = new GlobeRig(2048, 1536);
        SpinningScreenCircle circle = rig.Add<SpinningScreenCircle>(rig.Make("Circle"));
        circle.radius = 40f;
        GameObject holder = rig.Make("Sweep");
        RadarSweepLine sweep = holder.AddComponent<RadarSweepLine>();
        rig.Updated(sweep);
        rig.Frame(GlobeRig.FrameSeconds);
        Native.StopInput();
        Native.StartInput(1136, 640);
        circle.running = true;
        sweep.running = true;
        rig.Frame(GlobeRig.FrameSeconds);
        Assert.AreEqual(new Vector2(1024f, 768f), sweep.centre);
        Vector2 sum = Vector2.Zero;
        Vector2[] points = circle.line.pointsXY;
        for (int i = 0; i < points.Length - 1; i++)
            sum += points[i];
        Vector2 centre = sum / (points.Length - 1);
        Assert.AreEqual(568.5f, centre.x, 0.01f);
        Assert.AreEqual(320.5f, centre.y, 0.01f);
    }
}
}
