using NUnit.Framework;
using VornaEngine;
using static Linarex.KernelTests.KernelLines;

namespace Linarex.KernelTests
{
// Texture repeat: u paced by scale x line width, carried from one segment to the next.
[TestFixture]
public class TextureScaleTests
{
    static float[] U(LinarexGeometry line)
    {
        float[] u = new float[line.uvs.Length];
        for (int v = 0; v < u.Length; ++v)
            u[v] = line.uvs[v].x;
        return u;
    }

    [Test]
    public void OneRepetitionPerScaleTimesWidth()
    {
        LinarexGeometry line = Strip(10f, P(0, 0), P(100, 0));
        line.ApplyTextureScale(Matrix4x4.Identity, false, 1f, 0f, null);
        CollectionAssert.AreEqual(new[] { 0f, 0f, 10f, 10f }, U(line));
        line.ApplyTextureScale(Matrix4x4.Identity, false, 2f, 0f, null);
        CollectionAssert.AreEqual(new[] { 0f, 0f, 5f, 5f }, U(line));
    }

    [Test]
    public void TheOffsetCarriesOverBetweenSegments()
    {
        LinarexGeometry line = Strip(10f, P(0, 0), P(15, 0), P(30, 0), P(45, 0));
        line.ApplyTextureScale(Matrix4x4.Identity, false, 1f, 0f, null);
        CollectionAssert.AreEqual(new[] { 0f, 0f, 1.5f, 1.5f, 0.5f, 0.5f, 2f, 2f, 0f, 0f, 1.5f, 1.5f },
                                  U(line));
    }

    [Test]
    public void PairsUseTheirOwnWidths()
    {
        LinarexGeometry line =
            Flat(LinarexLineKind.Pairs, LinarexJoinMode.Unjoined, 2f, P(0, 0), P(20, 0), P(0, 10), P(20, 10));
        line.halfWidths = new[] { 1f, 2f };
        line.ApplyTextureScale(Matrix4x4.Identity, false, 1f, 0f, null);
        CollectionAssert.AreEqual(new[] { 0f, 0f, 10f, 10f, 0f, 0f, 5f, 5f }, U(line));
    }

    [Test]
    public void ANearerCameraRepeatsMoreOnA3DLine()
    {
        RecordingReport report = new RecordingReport();
        LinarexGeometry line =
            Spatial(report, LinarexLineKind.Strip, LinarexJoinMode.Unjoined, 10f, P(-1, 0, 0), P(1, 0, 0));
        PinholeProjection camera = new PinholeProjection();
        camera.position = P(0, 0, -20);
        line.ApplyTextureScale(Matrix4x4.Identity, false, 1f, 0f, camera);
        float far = line.uvs[2].x;
        camera.position = P(0, 0, -10);
        line.ApplyTextureScale(Matrix4x4.Identity, false, 1f, 0f, camera);
        Assert.AreEqual(5f, far, 1e-4f);
        Assert.AreEqual(2f * far, line.uvs[2].x, 1e-4f);
    }
}
}
