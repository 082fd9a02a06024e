using NUnit.Framework;
using VornaEngine;
using static Linarex.KernelTests.KernelLines;

namespace Linarex.KernelTests
{
// World-space quads: laid out on the tracked camera's screen and projected back.
[TestFixture]
public class WorldTests
{
    static void DrawWorld(LinarexGeometry line, ILinarexProjection camera)
    {
        int start, end;
        line.GetDrawRange(out start, out end);
        line.BuildVerticesWorld(start, end, Matrix4x4.Identity, false, camera);
        line.FinishLineMesh();
    }

    // On the camera's screen, the quad is as wide as the line, at any distance.
    [TestCase(10f)]
    [TestCase(40f)]
    public void AWorldLineKeepsItsWidthInPixels(float distance)
    {
        RecordingReport report = new RecordingReport();
        LinarexGeometry line =
            Spatial(report, LinarexLineKind.Strip, LinarexJoinMode.Unjoined, 6f, P(-1, 0, 0), P(1, 0, 0));
        PinholeProjection camera = new PinholeProjection();
        camera.position = P(0, 0, -distance);
        DrawWorld(line, camera);
        Vector3 left = camera.WorldToScreen(line.vertices[0]), right = camera.WorldToScreen(line.vertices[1]);
        Assert.AreEqual(6f, (left - right).magnitude, 1e-3f);
        AreClose(P(-1, 3f * distance / camera.focal, 0), line.vertices[0], 1e-5f, "vertex 0");
    }

    // The quad has no width: each edge's two vertices coincide.
    [Test]
    public void PointsOnOnePixelGiveAQuadOfNoArea()
    {
        RecordingReport report = new RecordingReport();
        LinarexGeometry line =
            Spatial(report, LinarexLineKind.Strip, LinarexJoinMode.Unjoined, 6f, P(0, 0, 10), P(0, 0, 20));
        DrawWorld(line, new PinholeProjection());
        Assert.AreEqual(P(0, 0, 10), line.vertices[0]);
        Assert.AreEqual(line.vertices[0], line.vertices[1]);
        Assert.AreEqual(P(0, 0, 20), line.vertices[2]);
        Assert.AreEqual(line.vertices[2], line.vertices[3]);
    }

    // A segment reaching behind the camera would project back mirrored across the screen; it
    // collapses onto its first point instead, and its neighbour is not welded to it.
    [Test]
    public void ASegmentReachingBehindTheCameraCollapses()
    {
        RecordingReport report = new RecordingReport();
        LinarexGeometry line = Spatial(report, LinarexLineKind.Strip, LinarexJoinMode.Welded, 4f, P(0, 0, 10),
                                       P(1, 0, 10), P(1, 0, -5));
        PinholeProjection camera = new PinholeProjection();
        DrawWorld(line, camera);
        for (int v = 4; v < 8; ++v)
            Assert.AreEqual(P(1, 0, 10), line.vertices[v]);
        Vector3 corner = camera.WorldToScreen(line.vertices[2]);
        Assert.AreEqual(562f, corner.x, 1e-3f);
        Assert.AreEqual(386f, corner.y, 1e-3f);
    }

    [Test]
    public void AWeldedWorldCornerMeetsOnTheScreen()
    {
        RecordingReport report = new RecordingReport();
        LinarexGeometry line = Spatial(report, LinarexLineKind.Strip, LinarexJoinMode.Welded, 2f, P(0, 0, 10),
                                       P(0.2f, 0, 10), P(0.2f, 0.2f, 10));
        PinholeProjection camera = new PinholeProjection();
        DrawWorld(line, camera);
        // The corner of the screen-space L (0,0)->(10,0)->(10,10), shifted to the screen centre.
        AreClose(P(521, 385, 10), camera.WorldToScreen(line.vertices[2]), 1e-3f, "left corner");
        Assert.AreEqual(line.vertices[2], line.vertices[4]);
        AreClose(P(523, 383, 10), camera.WorldToScreen(line.vertices[3]), 1e-3f, "right corner");
    }

    // Four back per segment; to the screen, two per pair, and once per point of a strip.
    [TestCase(LinarexLineKind.Strip, 3 + 2 * 4)]
    [TestCase(LinarexLineKind.Pairs, 2 * (2 + 4))]
    public void ProjectionCallsOfAWorldDraw(LinarexLineKind kind, int calls)
    {
        RecordingReport report = new RecordingReport();
        Vector3[] points = kind == LinarexLineKind.Strip
                               ? new[] { P(0, 0, 10), P(1, 0, 10), P(1, 1, 10) }
                               : new[] { P(0, 0, 10), P(1, 0, 10), P(1, 0, 10), P(1, 1, 10) };
        LinarexGeometry line = Spatial(report, kind, LinarexJoinMode.Unjoined, 2f, points);
        PinholeProjection camera = new PinholeProjection();
        DrawWorld(line, camera);
        Assert.AreEqual(calls, camera.calls);
    }

    [Test]
    public void AStripThroughATransformMatchesItsPointsMovedFirst()
    {
        RecordingReport report = new RecordingReport();
        Vector3[] local = { P(0, 0, 0), P(1, 0, 0), P(1, 1, 0) };
        Matrix4x4 matrix = Matrix4x4.TRS(P(2, 1, 10), Quaternion.Identity, Vector3.One);
        Vector3[] placed = new Vector3[3];
        for (int i = 0; i < 3; ++i)
            placed[i] = matrix.MultiplyPoint3x4(local[i]);
        LinarexGeometry moved = Spatial(report, LinarexLineKind.Strip, LinarexJoinMode.Welded, 2f, local);
        LinarexGeometry direct = Spatial(report, LinarexLineKind.Strip, LinarexJoinMode.Welded, 2f, placed);
        PinholeProjection camera = new PinholeProjection();
        moved.BuildVerticesWorld(0, 2, matrix, true, camera);
        direct.BuildVerticesWorld(0, 2, Matrix4x4.Identity, false, camera);
        CollectionAssert.AreEqual(direct.vertices, moved.vertices);
    }
}
}
