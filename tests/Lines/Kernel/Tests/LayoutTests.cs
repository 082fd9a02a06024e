using NUnit.Framework;
using VornaEngine;
using static Linarex.KernelTests.KernelLines;

namespace Linarex.KernelTests
{
// Construction checks and the mesh layout: vertex counts, texture coordinates, colours and the
// triangle list of every join mode.
[TestFixture]
public class LayoutTests
{
    [Test]
    public void ATwoPointStripAndTheSamePairHaveOneQuad()
    {
        foreach (LinarexLineKind kind in new[] { LinarexLineKind.Strip, LinarexLineKind.Pairs })
        {
            LinarexGeometry line = Flat(kind, LinarexJoinMode.Unjoined, 2f, P(0, 0), P(10, 0));
            Assert.AreEqual(4, line.meshVertexCount, kind.ToString());
            Assert.AreEqual(6, line.indexCount, kind.ToString());
            CollectionAssert.AreEqual(new[] { 0, 2, 1, 2, 3, 1 }, line.triangles, kind.ToString());
            CollectionAssert.AreEqual(new[] { P(0, 1), P(0, 0), P(1, 1), P(1, 0) }, line.uvs,
                                      kind.ToString());
        }
    }

    [Test]
    public void VertexCountsPerModeAndOneColourPerQuad()
    {
        Vector2[] six = { P(0, 0), P(1, 0), P(2, 0), P(3, 0), P(4, 0), P(5, 0) };
        Assert.AreEqual(20, Flat(LinarexLineKind.Strip, LinarexJoinMode.Unjoined, 1f, six).meshVertexCount);
        Assert.AreEqual(12, Flat(LinarexLineKind.Pairs, LinarexJoinMode.Unjoined, 1f, six).meshVertexCount);
        LinarexGeometry dots = FlatDots(1f, six);
        Assert.AreEqual(24, dots.meshVertexCount);
        Assert.AreEqual(36, dots.indexCount);

        RecordingReport report = new RecordingReport();
        LinarexGeometry line = new LinarexGeometry("colours", report);
        line.pointsXY = six;
        Color[] colors = { Color.Red, Color.Green, Color.Red, Color.Green, Color.Red };
        Assert.IsTrue(line.Setup(ref colors, 1f, 0, 2, true, false));
        Assert.IsTrue(line.BuildMeshArrays(colors));
        for (int v = 0; v < 20; ++v)
            Assert.AreEqual(colors[v / 4], line.vertexColors[v], "vertex " + v);
    }

    [Test]
    public void AClosedFilledPentagonEndsWithTheClosingJoin()
    {
        LinarexGeometry line = Flat(LinarexLineKind.Strip, LinarexJoinMode.Filled, 2f, P(0, 0), P(10, 0),
                                    P(10, 10), P(0, 10), P(0, 0));
        Assert.AreEqual(16, line.meshVertexCount);
        Assert.AreEqual(48, line.indexCount);
        Assert.AreEqual(48, line.triangles.Length);
        // Four quads, then the joins at 2, 6 and 10, then the closing join at 14.
        CollectionAssert.AreEqual(new[] { 2, 4, 3, 4, 5, 3 }, Slice(line.triangles, 24, 6));
        CollectionAssert.AreEqual(new[] { 10, 12, 11, 12, 13, 11 }, Slice(line.triangles, 36, 6));
        CollectionAssert.AreEqual(new[] { 14, 0, 15, 0, 1, 15 }, Slice(line.triangles, 42, 6));
    }

    static int[] Slice(int[] values, int from, int count)
    {
        int[] slice = new int[count];
        System.Array.Copy(values, from, slice, 0, count);
        return slice;
    }

    // 16384 strip points need 65532 vertices; 16385 need 65536, above the limit of 65534.
    [TestCase(16384, true, 65532)]
    [TestCase(16385, false, 0)]
    public void AMeshHoldsAtMost65534Vertices(int points, bool accepted, int vertices)
    {
        RecordingReport report = new RecordingReport();
        Vector2[] strip = new Vector2[points];
        for (int i = 0; i < points; ++i)
            strip[i] = P(i, 0);
        LinarexGeometry line = Flat(report, LinarexLineKind.Strip, LinarexJoinMode.Unjoined, 1f, strip);
        Assert.AreEqual(accepted, line.vertices != null);
        Assert.AreEqual(accepted ? 0 : 1, report.constructionErrors.Count);
        if (accepted)
            Assert.AreEqual(vertices, line.vertices.Length);
        else
            StringAssert.Contains("too many points", report.constructionErrors[0]);
    }

    // The construction checks in their order: each row fails several of them and must report the
    // first only. Rows: line kind, joins, points (null: none), colours given (-1: none), dots.
    [TestCase(1, 0, -1, -1, false, "filled joins need a strip line")]
    [TestCase(0, 2, -1, 3, false, "has no point array")]
    [TestCase(0, 2, 3, -1, false, "has no colour array")]
    [TestCase(1, 2, 1, 0, false, "a line needs at least two points")]
    [TestCase(1, 2, 3, 1, false, "a line of pairs needs an even number of points")]
    [TestCase(1, 2, 3, 1, true, "a line of pairs needs an even number of points")]
    public void ConstructionChecksReportTheFirstFailure(int kind, int joins, int points, int colors,
                                                        bool dots, string expected)
    {
        RecordingReport report = new RecordingReport();
        LinarexGeometry line = new LinarexGeometry("checked", report);
        line.pointsXY = points < 0 ? null : new Vector2[points];
        Color[] given = colors < 0 ? null : new Color[colors];
        Assert.IsFalse(line.Setup(ref given, 1f, kind, joins, true, dots));
        Assert.AreEqual(1, report.constructionErrors.Count, string.Join(" | ", report.constructionErrors));
        StringAssert.Contains(expected, report.constructionErrors[0]);
        bool named = expected != "a line needs at least two points";
        Assert.AreEqual(named, report.constructionErrors[0].Contains("\"checked\""));
    }

    [Test]
    public void ColoursOfTheWrongCountMakeAWhiteLineWithAWarning()
    {
        RecordingReport report = new RecordingReport();
        LinarexGeometry line = new LinarexGeometry("grey", report);
        line.pointsXY = new[] { P(0, 0), P(1, 0), P(2, 0) };
        Color[] colors = { Color.Red };
        Assert.IsTrue(line.Setup(ref colors, 1f, 0, 2, true, false));
        Assert.IsTrue(line.BuildMeshArrays(colors));
        Assert.AreEqual(0, report.constructionErrors.Count);
        Assert.AreEqual(1, report.warnings.Count);
        StringAssert.Contains("one colour per segment", report.warnings[0]);
        foreach (Color color in line.vertexColors)
            Assert.AreEqual(Color.White, color);
    }

    [Test]
    public void AColourArrayForNoPointsIsAnError()
    {
        RecordingReport report = new RecordingReport();
        Assert.IsNull(LinarexGeometry.FillColorArray(Color.White, 0, 0, false, report));
        Assert.AreEqual(1, report.constructionErrors.Count);
        CollectionAssert.AreEqual(new[] { Color.Red, Color.Red },
                                  LinarexGeometry.FillColorArray(Color.Red, 1, 4, false, report));
        Assert.AreEqual(4, LinarexGeometry.FillColorArray(Color.Red, 1, 4, true, report).Length);
    }

    // Quads first..last of a 5-point strip, and the vertices that take the new colour.
    [TestCase(2, 2, 8, 12)]
    [TestCase(-3, 100, 0, 16)]
    [TestCase(0, 0, 0, 4)]
    public void PaintingColoursTheClampedQuads(int first, int last, int from, int to)
    {
        LinarexGeometry line = Strip(1f, P(0, 0), P(1, 0), P(2, 0), P(3, 0), P(4, 0));
        line.PaintSegments(Color.Red, first, last);
        for (int v = 0; v < 16; ++v)
            Assert.AreEqual(v >= from && v < to ? Color.Red : Color.White, line.vertexColors[v],
                            "vertex " + v);
    }

    [Test]
    public void AReplacedPointArrayPaintsNothingAndIsReported()
    {
        RecordingReport report = new RecordingReport();
        LinarexGeometry line =
            Flat(report, LinarexLineKind.Strip, LinarexJoinMode.Unjoined, 1f, P(0, 0), P(1, 0), P(2, 0));
        line.pointsXY = new[] { P(0, 0), P(1, 0) };
        line.PaintSegments(Color.Red, 0, 3);
        Assert.AreEqual(0, line.ValidPointCount());
        Assert.AreEqual(2, report.errors.Count);
        StringAssert.Contains("replaced", report.errors[0]);
        foreach (Color color in line.vertexColors)
            Assert.AreEqual(Color.White, color);
    }

    [Test]
    public void ResettingUGivesEveryQuadZeroZeroOneOneAndKeepsV()
    {
        LinarexGeometry line = Strip(1f, P(0, 0), P(30, 0), P(30, 10));
        for (int v = 0; v < line.uvs.Length; ++v)
            line.uvs[v].x = 0.3f * v;
        line.ResetAlongLineU();
        CollectionAssert.AreEqual(
            new[] { P(0, 1), P(0, 0), P(1, 1), P(1, 0), P(0, 1), P(0, 0), P(1, 1), P(1, 0) }, line.uvs);
    }

    // Segments of a shape from a start point: a strip needs one point more than segments, pairs
    // two per segment, dots one.
    [TestCase(false, 4, 0, true)]
    [TestCase(false, 4, 1, false)]
    [TestCase(false, 0, 0, false)]
    [TestCase(true, 5, 0, true)]
    [TestCase(true, 5, 1, false)]
    public void CapacityOfAFivePointLine(bool dots, int segments, int start, bool fits)
    {
        Vector2[] five = { P(0, 0), P(1, 0), P(2, 0), P(3, 0), P(4, 0) };
        RecordingReport report = new RecordingReport();
        LinarexGeometry line = dots ? FlatDots(1f, five)
                                    : Flat(report, LinarexLineKind.Strip, LinarexJoinMode.Unjoined, 1f, five);
        Assert.AreEqual(fits, line.CheckPointCapacity(LinarexGeometry.EllipseOperation, segments, start));
        if (!dots)
            Assert.AreEqual(fits ? 0 : 1, report.errors.Count);
    }
}
}
