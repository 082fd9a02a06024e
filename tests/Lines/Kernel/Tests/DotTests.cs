using NUnit.Framework;
using VornaEngine;
using static Linarex.KernelTests.KernelLines;

namespace Linarex.KernelTests
{
// Dot lines: one square per point, on the screen or in the world.
[TestFixture]
public class DotTests
{
    const float Z = 384f;

    static void DrawDots(LinarexGeometry dots, ILinarexProjection projection)
    {
        int start, end;
        dots.GetDrawRange(out start, out end);
        dots.BuildDots(start, end, Matrix4x4.Identity, false, projection, Z);
    }

    [Test]
    public void ADotIsASquareUprightOnTheScreen()
    {
        LinarexGeometry dots = FlatDots(4f, P(100, 50), P(0, 0));
        DrawDots(dots, null);
        CollectionAssert.AreEqual(
            new[] { P(98, 52, Z), P(98, 48, Z), P(102, 52, Z), P(102, 48, Z) },
            new[] { dots.vertices[0], dots.vertices[1], dots.vertices[2], dots.vertices[3] });
        // The last point is drawn too.
        Assert.AreEqual(P(-2, 2, Z), dots.vertices[4]);
    }

    [Test]
    public void PerPointWidthsGiveSquaresOfTheirOwnSize()
    {
        LinarexGeometry dots = FlatDots(2f, P(0, 0), P(10, 0), P(20, 0));
        dots.halfWidths = new[] { 1f, 2f, 3f };
        DrawDots(dots, null);
        for (int i = 0; i < 3; ++i)
            Assert.AreEqual(2f * (i + 1), dots.vertices[4 * i + 2].x - dots.vertices[4 * i].x, "dot " + i);
    }

    [Test]
    public void ADotBehindTheCameraCollapses()
    {
        PinholeProjection camera = new PinholeProjection();
        LinarexGeometry onScreen = SpatialDots(4f, P(0, 0, 10), P(1, 0, -10));
        DrawDots(onScreen, camera);
        Vector3 projected = camera.WorldToScreen(P(1, 0, -10));
        for (int v = 4; v < 8; ++v)
            Assert.AreEqual(projected, onScreen.vertices[v]);
        Assert.AreEqual(P(510, 386, Z), onScreen.vertices[0]);

        LinarexGeometry inWorld = SpatialDots(4f, P(0, 0, 10), P(1, 0, -10));
        inWorld.BuildDotsWorld(0, 1, Matrix4x4.Identity, false, camera);
        for (int v = 4; v < 8; ++v)
            Assert.AreEqual(Vector3.Zero, inWorld.vertices[v]);
        // In the world, the square keeps its size in pixels: 4 pixels at depth 10.
        Assert.AreEqual(4f * 10f / camera.focal, inWorld.vertices[2].x - inWorld.vertices[0].x, 1e-5f);
    }
}
}
