using System.Collections.Generic;
using Linarex;
using NUnit.Framework;
using Toolkit2DTests;
using VornaEngine;

namespace Game.GlobeTests
{
// The world-space circle that follows and scales, the points line and the outline on the globe.
[TestFixture]
public class WorldOverlayTests
{
    GlobeRig rig;
    LogRecorder log;

    [SetUp]
    public void Start()
    {
        rig = new GlobeRig();
        log = new LogRecorder();
        GameObject eye = rig.Make("Eye");
        eye.tag = "MainCamera";
        eye.transform.position = new Vector3(0f, 0f, -300f);
        eye.AddComponent<Camera>();
        LinarexLine.TrackCamera(eye.GetComponent<Camera>());
    }

    [TearDown]
    public void Stop()
    {
        log.Dispose();
        LinarexLine.errorRaised = false;
        rig.Dispose();
    }

    [Test]
    public void TheCircleFollowsItsObjectAndScalesFromItsFirstRadius()
    {
        GameObject holder = rig.Make("Circled");
        holder.transform.position = new Vector3(5f, 0f, -100f);
        TransformCircle circle = rig.Add<TransformCircle>(holder);
        circle.SetScale(1.5f);
        Assert.AreEqual(6f, circle.radius, 1e-5f, "before the line exists only the radius changes");
        rig.Frame(GlobeRig.FrameSeconds);
        Assert.IsTrue(circle.built);
        foreach (Vector3 p in circle.line.pointsXYZ)
            Assert.AreEqual(6f, (p - holder.transform.position).magnitude, 1e-3f);
        circle.SetScale(1f);
        Assert.AreEqual(4f, circle.radius, 1e-5f, "the factor applies to the first radius");
        holder.transform.position = new Vector3(0f, 10f, -100f);
        rig.Frame(GlobeRig.FrameSeconds);
        foreach (Vector3 p in circle.line.pointsXYZ)
        {
            Vector3 offset = p - holder.transform.position;
            Assert.AreEqual(4f, offset.magnitude, 1e-3f, "followed");
            Assert.AreEqual(0f, Vector3.Dot(offset, holder.transform.forward), 1e-3f,
                            "facing the forward axis");
        }
        Assert.AreEqual(0, log.Count(LogRecorder.ErrorType), log.All);
    }

    // A circle whose object is switched off (a collapsed menu's item) leaves no line behind, and
    // is drawn again, at its scale, when the object comes back.
    [Test]
    public void ACircleSwitchedOffLeavesNoLineAndComesBackWithItsObject()
    {
        GameObject holder = rig.Make("Circled");
        holder.transform.position = new Vector3(0f, 0f, -100f);
        TransformCircle circle = rig.Add<TransformCircle>(holder);
        rig.Frame(GlobeRig.FrameSeconds);
        Assert.IsTrue(circle.built);
        holder.SetActive(false);
        Assert.IsFalse(circle.built);
        Assert.IsNull(circle.line);
        circle.SetScale(2f);
        holder.SetActive(true);
        Assert.IsTrue(circle.built);
        foreach (Vector3 p in circle.line.pointsXYZ)
            Assert.AreEqual(8f, (p - holder.transform.position).magnitude, 1e-3f);
        Assert.AreEqual(0, log.Count(LogRecorder.ErrorType), log.All);
    }

    [Test]
    public void ThePointsLineCopiesItsPointsAndTakesThemInPairs()
    {
        PointsLine line = rig.Make("Points").AddComponent<PointsLine>();
        List<Vector3> points = new List<Vector3> { new Vector3(0f, 0f, -100f), new Vector3(10f, 0f, -100f) };
        line.DrawPoints(points);
        points[0] = new Vector3(99f, 99f, 99f);
        Assert.AreEqual(new Vector3(0f, 0f, -100f), line.line.pointsXYZ[0], "a copy");
        Assert.AreEqual(Color.Cyan, line.line.lineColor);
        Assert.IsFalse(line.line.isStrip);
        LinarexLine first = line.line;
        line.DrawPoints(points);
        Assert.AreNotSame(first, line.line);
        rig.Frame(GlobeRig.FrameSeconds);
        Assert.IsFalse(first.hasLineObject, "the first call's line is gone");
        Assert.AreEqual(0, log.Count(LogRecorder.ErrorType), log.All);

        line.DrawPoints(new List<Vector3> { Vector3.Zero, Vector3.Zero, Vector3.Zero });
        Assert.AreEqual(1, log.Count(LogRecorder.ErrorType), "an odd count is refused: " + log.All);
    }

    [Test]
    public void TheOutlineRunsThroughItsPointsOnTheGlobeEachTwice()
    {
        Vector3[] outline = OutlinePointsLine.Outline();
        Assert.AreEqual(64, outline.Length);
        Dictionary<Vector3, int> seen = new Dictionary<Vector3, int>();
        foreach (Vector3 p in outline)
        {
            Assert.That(p.magnitude, Is.InRange(97.8f, 100.11f));
            int count;
            seen.TryGetValue(p, out count);
            seen[p] = count + 1;
        }
        Assert.AreEqual(32, seen.Count);
        foreach (KeyValuePair<Vector3, int> entry in seen)
            Assert.AreEqual(2, entry.Value, entry.Key.ToString());

        OutlinePointsLine line = rig.Make("Outline").AddComponent<OutlinePointsLine>();
        rig.Frame(GlobeRig.FrameSeconds);
        Assert.IsTrue(line.line.isStrip);
        Assert.AreEqual(Color.Cyan, line.line.lineColor);
        Assert.AreEqual(64, line.line.pointsXYZ.Length);
        Assert.AreEqual(0, log.Count(LogRecorder.ErrorType), log.All);
        Object.DestroyImmediate(line);
        LinarexLine kept = line.line;
        LinarexLine.Destroy(ref kept);
    }
}
}
