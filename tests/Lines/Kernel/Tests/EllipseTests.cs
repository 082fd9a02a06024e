using NUnit.Framework;
using VornaEngine;
using static Linarex.KernelTests.KernelLines;

namespace Linarex.KernelTests
{
// Circles and ellipses written into a line's points; flat ones on pixel centres.
[TestFixture]
public class EllipseTests
{
    static void AreClose(Vector2[] expected, Vector2[] actual)
    {
        Assert.AreEqual(expected.Length, actual.Length);
        for (int i = 0; i < expected.Length; ++i)
        {
            Assert.AreEqual(expected[i].x, actual[i].x, 1e-4f, "x of point " + i);
            Assert.AreEqual(expected[i].y, actual[i].y, 1e-4f, "y of point " + i);
        }
    }

    static LinarexGeometry FlatLine(LinarexLineKind kind, int points, RecordingReport report)
    {
        return Flat(report, kind, LinarexJoinMode.Unjoined, 1f, new Vector2[points]);
    }

    [TestCase(0f, 110.5f, 100.5f, 100.5f, 110.5f)]
    [TestCase(90f, 100.5f, 90.5f, 110.5f, 100.5f)]
    public void ACircleOnAStripClosesOnItsFirstPoint(float rotation, float x0, float y0, float x1, float y1)
    {
        LinarexGeometry line = FlatLine(LinarexLineKind.Strip, 5, new RecordingReport());
        Assert.IsTrue(line.MakeEllipse(P(100, 100, 0), Vector3.Forward, 10f, 10f, 4, rotation, 0));
        Assert.AreEqual(x0, line.pointsXY[0].x, 1e-4f);
        Assert.AreEqual(y0, line.pointsXY[0].y, 1e-4f);
        Assert.AreEqual(x1, line.pointsXY[1].x, 1e-4f);
        Assert.AreEqual(y1, line.pointsXY[1].y, 1e-4f);
        Assert.AreEqual(line.pointsXY[0], line.pointsXY[4]);
        if (rotation == 0f)
            AreClose(new[] { P(110.5f, 100.5f), P(100.5f, 110.5f), P(90.5f, 100.5f), P(100.5f, 90.5f),
                             P(110.5f, 100.5f) },
                     line.pointsXY);
    }

    [Test]
    public void ACircleOnPairsGivesOnePairPerChord()
    {
        LinarexGeometry line = FlatLine(LinarexLineKind.Pairs, 8, new RecordingReport());
        Assert.IsTrue(line.MakeEllipse(P(100, 100, 0), Vector3.Forward, 10f, 10f, 4, 0f, 0));
        AreClose(new[] { P(110.5f, 100.5f), P(100.5f, 110.5f), P(100.5f, 110.5f), P(90.5f, 100.5f),
                         P(90.5f, 100.5f), P(100.5f, 90.5f), P(100.5f, 90.5f), P(110.5f, 100.5f) },
                 line.pointsXY);
    }

    [Test]
    public void AnEllipseSpansTwiceItsRadii()
    {
        LinarexGeometry line = FlatLine(LinarexLineKind.Strip, 101, new RecordingReport());
        Assert.IsTrue(line.MakeEllipse(P(0, 0, 0), Vector3.Forward, 20f, 10f, 100, 0f, 0));
        float minX = float.MaxValue, maxX = float.MinValue, minY = float.MaxValue, maxY = float.MinValue;
        foreach (Vector2 p in line.pointsXY)
        {
            minX = Mathf.Min(minX, p.x);
            maxX = Mathf.Max(maxX, p.x);
            minY = Mathf.Min(minY, p.y);
            maxY = Mathf.Max(maxY, p.y);
        }
        Assert.AreEqual(40f, maxX - minX, 1e-3f);
        Assert.AreEqual(20f, maxY - minY, 1e-3f);
    }

    // Segments, points of the strip, the error expected; the points stay as they were.
    [TestCase(2, 5, "at least 3 segments")]
    [TestCase(4, 4, "needs more points")]
    public void RefusedShapesLeaveThePoints(int segments, int points, string expected)
    {
        RecordingReport report = new RecordingReport();
        LinarexGeometry line = FlatLine(LinarexLineKind.Strip, points, report);
        Assert.IsFalse(line.MakeEllipse(P(100, 100, 0), Vector3.Forward, 10f, 10f, segments, 0f, 0));
        Assert.AreEqual(1, report.errors.Count);
        StringAssert.Contains(expected, report.errors[0]);
        Assert.AreEqual(0, report.constructionErrors.Count);
        foreach (Vector2 p in line.pointsXY)
            Assert.AreEqual(Vector2.Zero, p);
    }

    [Test]
    public void A3DCircleLiesInThePlanePerpendicularToItsAxis()
    {
        RecordingReport report = new RecordingReport();
        LinarexGeometry line =
            Spatial(report, LinarexLineKind.Strip, LinarexJoinMode.Unjoined, 1f, new Vector3[51]);
        Vector3 origin = P(1, 2, 3), axis = P(0, 1, 0);
        Assert.IsTrue(line.MakeEllipse(origin, axis, 5f, 5f, 50, 0f, 0));
        foreach (Vector3 p in line.pointsXYZ)
        {
            Assert.AreEqual(0f, Vector3.Dot(p - origin, axis), 1e-4f);
            Assert.AreEqual(5f, (p - origin).magnitude, 1e-4f);
        }
        Assert.AreEqual(line.pointsXYZ[0], line.pointsXYZ[50]);
    }
}
}
