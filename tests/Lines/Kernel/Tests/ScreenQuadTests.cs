using NUnit.Framework;
using VornaEngine;
using static Linarex.KernelTests.KernelLines;

namespace Linarex.KernelTests
{
// Screen-space quads: positions, the overlay's depth, draw ranges and limits, widths.
[TestFixture]
public class ScreenQuadTests
{
    const float Z = 384.01f;

    [Test]
    public void ASegmentIsPushedOutByItsHalfWidthOnBothSides()
    {
        LinarexGeometry line = Strip(2f, P(0, 0), P(10, 0));
        DrawFlat(line, Z);
        CollectionAssert.AreEqual(new[] { P(0, 1, Z), P(0, -1, Z), P(10, 1, Z), P(10, -1, Z) },
                                  line.vertices);
    }

    // Screen height, orthographic, depth order, z.
    [TestCase(768, false, 0, 384.01f)]
    [TestCase(768, false, 100, 384f)]
    [TestCase(768, false, 50, 384.005f)]
    [TestCase(767, false, 100, 383f)]
    [TestCase(768, true, 0, 101f)]
    [TestCase(768, true, 100, 1f)]
    public void OverlayDepthFromTheDepthOrder(int height, bool orthographic, int depthOrder, float z)
    {
        Assert.AreEqual(z, LinarexGeometry.OverlayZ(depthOrder, orthographic, height));
    }

    [Test]
    public void OverlayBoundsHoldTheWholeClipSlab()
    {
        Bounds perspective = LinarexGeometry.OverlayBounds(false, 1024, 768);
        Assert.AreEqual(P(512, 384, 384), perspective.center);
        Assert.AreEqual(P(102400, 76800, 0.1f), perspective.extents);
        Bounds orthographic = LinarexGeometry.OverlayBounds(true, 1023, 767);
        Assert.AreEqual(P(511, 383, 50.5f), orthographic.center);
        Assert.AreEqual(P(102300, 76700, 51), orthographic.extents);
    }

    [Test]
    public void CoincidentPointsCollapseAndTheNextSegmentKeepsItsWidth()
    {
        LinarexGeometry line = Strip(2f, P(5, 5), P(5, 5), P(5, 15));
        line.halfWidths = new[] { 1f, 3f };
        DrawFlat(line, Z);
        for (int v = 0; v < 4; ++v)
            Assert.AreEqual(P(5, 5, Z), line.vertices[v]);
        Assert.AreEqual(P(2, 5, Z), line.vertices[4]);
        Assert.AreEqual(P(8, 5, Z), line.vertices[5]);
    }

    [Test]
    public void PointsBehindTheTrackedCameraLeaveTheOverlaySlab()
    {
        RecordingReport report = new RecordingReport();
        LinarexGeometry line = Spatial(report, LinarexLineKind.Strip, LinarexJoinMode.Unjoined, 2f,
                                       P(0, 0, 10), P(1, 0, 10), P(1, 0, -10));
        PinholeProjection camera = new PinholeProjection();
        line.BuildVerticesProjectedStrip(0, 2, Matrix4x4.Identity, false, camera, Z);
        Assert.AreEqual(Z, line.vertices[0].z);
        Assert.AreEqual(Z, line.vertices[4].z);
        Assert.AreEqual(-Z, line.vertices[6].z);
        Assert.AreEqual(-Z, line.vertices[7].z);
    }

    [Test]
    public void DrawRangesRebuildOnlyTheirQuads()
    {
        LinarexGeometry line = Strip(2f, P(0, 0), P(10, 0), P(20, 0), P(30, 0), P(40, 0), P(50, 0));
        int start, end;
        line.GetDrawRange(out start, out end);
        Assert.AreEqual(0, start);
        Assert.AreEqual(5, end);

        line.firstDrawnPoint = 2;
        line.lastDrawnPoint = 4;
        DrawFlat(line, Z);
        for (int v = 0; v < 20; ++v)
            Assert.AreEqual(v >= 8 && v < 16, line.vertices[v] != Vector3.Zero, "vertex " + v);
    }

    [Test]
    public void DrawLimitsClearTheVerticesOutsideThem()
    {
        Vector2[] ten = new Vector2[10];
        for (int i = 0; i < 10; ++i)
            ten[i] = P(10 * i, 100 + (i % 2) * 20);
        LinarexGeometry line = Strip(4f, ten);
        DrawFlat(line, Z);
        line.lowDrawLimit = 3;
        int start, end;
        line.GetDrawRange(out start, out end);
        Assert.AreEqual(3, start);
        for (int v = 0; v < 36; ++v)
            Assert.AreEqual(v >= 12, line.vertices[v] != Vector3.Zero, "low, vertex " + v);

        line.lowDrawLimit = 0;
        DrawFlat(line, Z);
        line.highDrawLimit = 6;
        line.GetDrawRange(out start, out end);
        Assert.AreEqual(6, end);
        for (int v = 0; v < 36; ++v)
            Assert.AreEqual(v < 24, line.vertices[v] != Vector3.Zero, "high, vertex " + v);
    }

    [Test]
    public void EndExtensionLengthensEverySegmentAndIsNotWelded()
    {
        LinarexGeometry line =
            Flat(LinarexLineKind.Strip, LinarexJoinMode.Welded, 2f, P(0, 0), P(10, 0), P(10, 10));
        line.endExtension = 5f;
        DrawFlat(line, Z);
        Assert.AreEqual(P(-5, 1, Z), line.vertices[0]);
        Assert.AreEqual(P(15, -1, Z), line.vertices[3]);
        Assert.AreEqual(P(9, -5, Z), line.vertices[4]);
        // Unwelded, the first segment's corner stays at its extended end.
        Assert.AreEqual(P(15, 1, Z), line.vertices[2]);
    }

    [Test]
    public void InterpolatedWidthsWidenTowardsTheNextSegment()
    {
        LinarexGeometry line = Strip(2f, P(0, 0), P(10, 0), P(20, 0));
        line.halfWidths = new[] { 1f, 3f };
        line.interpolateWidths = true;
        DrawFlat(line, Z);
        CollectionAssert.AreEqual(new[] { P(0, 1, Z), P(0, -1, Z), P(10, 3, Z), P(10, -3, Z), P(10, 3, Z),
                                          P(10, -3, Z), P(20, 3, Z), P(20, -3, Z) },
                                  line.vertices);
    }

    [Test]
    public void PairsStepTwoPointsAndHalveTheWidthIndex()
    {
        LinarexGeometry line =
            Flat(LinarexLineKind.Pairs, LinarexJoinMode.Unjoined, 2f, P(0, 0), P(10, 0), P(0, 5), P(10, 5));
        line.halfWidths = new[] { 1f, 2f };
        DrawFlat(line, Z);
        Assert.AreEqual(P(0, 1, Z), line.vertices[0]);
        Assert.AreEqual(P(0, 7, Z), line.vertices[4]);
        Assert.AreEqual(P(10, 3, Z), line.vertices[7]);
    }

    [Test]
    public void AFlatLineMovesThroughItsTransform()
    {
        LinarexGeometry line = Strip(2f, P(0, 0), P(10, 0));
        line.BuildVerticesXY(0, 1, Matrix4x4.TRS(P(100, 50, 7), Quaternion.Identity, Vector3.One), true, Z);
        Assert.AreEqual(P(100, 51, Z), line.vertices[0]);
        Assert.AreEqual(P(110, 49, Z), line.vertices[3]);
    }
}
}
