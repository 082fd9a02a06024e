using NUnit.Framework;
using VornaEngine;
using static Linarex.KernelTests.KernelLines;

namespace Linarex.KernelTests
{
// Welded corners, the closed test, filled-join triangles and seams, and u along the line.
[TestFixture]
public class JoinTests
{
    const float Z = 384f;

    [Test]
    public void AWeldedCornerMeetsAtTheEdgesIntersection()
    {
        LinarexGeometry line =
            Flat(LinarexLineKind.Strip, LinarexJoinMode.Welded, 2f, P(0, 0), P(10, 0), P(10, 10));
        Assert.AreEqual(16f, line.weldThresholdSq);
        DrawFlat(line, Z);
        Assert.AreEqual(P(9, 1, Z), line.vertices[2]);
        Assert.AreEqual(P(9, 1, Z), line.vertices[4]);
        Assert.AreEqual(P(11, -1, Z), line.vertices[3]);
        Assert.AreEqual(P(11, -1, Z), line.vertices[5]);
    }

    [Test]
    public void AHairpinBendKeepsItsCorners()
    {
        LinarexGeometry line =
            Flat(LinarexLineKind.Strip, LinarexJoinMode.Welded, 2f, P(0, 0), P(100, 0), P(0, 1));
        DrawFlat(line, Z);
        Assert.AreEqual(P(100, 1, Z), line.vertices[2]);
        Assert.AreNotEqual(line.vertices[2], line.vertices[4]);
        Assert.AreNotEqual(line.vertices[3], line.vertices[5]);
    }

    // A square whose last point agrees with its first at hundredths closes, when drawn in full.
    [TestCase(0, true)]
    [TestCase(1, false)]
    public void AClosedWeldedStripJoinsItsLastSegmentToItsFirst(int firstDrawn, bool closes)
    {
        LinarexGeometry line = Flat(LinarexLineKind.Strip, LinarexJoinMode.Welded, 2f, P(0, 0), P(10, 0),
                                    P(10, 10), P(0, 10), P(0.001f, 0.002f));
        line.firstDrawnPoint = firstDrawn;
        DrawFlat(line, Z);
        // The last segment runs down the left side; its end meets the first segment's start.
        Assert.AreEqual(closes, line.vertices[14] == line.vertices[0], "left edges");
        Assert.AreEqual(closes, line.vertices[15] == line.vertices[1], "right edges");
    }

    [TestCase(1.004f, 1.001f, true)]
    [TestCase(1.004f, 1.006f, false)]
    [TestCase(-0.001f, 0.001f, true)]
    public void HundredthsDecideWhetherPointsAreTheSame(float a, float b, bool same)
    {
        Assert.AreEqual(same, LinarexGeometry.SameAtHundredths(a, b));
        Assert.AreEqual(same, LinarexGeometry.SamePointXY(P(3, a), P(3, b)));
        Assert.AreEqual(same, LinarexGeometry.SamePointXYZ(P(3, 4, a), P(3, 4, b)));
    }

    [Test]
    public void PairsWeldOnlyWherePairsMeet()
    {
        LinarexGeometry meeting =
            Flat(LinarexLineKind.Pairs, LinarexJoinMode.Welded, 2f, P(0, 0), P(5, 0), P(5, 0), P(5, 5));
        DrawFlat(meeting, Z);
        Assert.AreEqual(P(4, 1, Z), meeting.vertices[2]);
        Assert.AreEqual(meeting.vertices[2], meeting.vertices[4]);

        LinarexGeometry apart =
            Flat(LinarexLineKind.Pairs, LinarexJoinMode.Welded, 2f, P(0, 0), P(5, 0), P(6, 0), P(6, 5));
        DrawFlat(apart, Z);
        Assert.AreEqual(P(5, 1, Z), apart.vertices[2]);
        Assert.AreEqual(P(5, 0, Z), apart.vertices[4]);
    }

    [Test]
    public void MovingTheLastPointOntoTheFirstAddsTheClosingJoin()
    {
        LinarexGeometry line = Flat(LinarexLineKind.Strip, LinarexJoinMode.Filled, 2f, P(0, 0), P(10, 0),
                                    P(10, 10), P(0, 10), P(0, 5));
        Assert.AreEqual(42, line.indexCount);
        line.pointsXY[4] = P(0, 0);
        Assert.AreEqual(LinarexMeshChanges.Triangles, line.FinishLineMesh());
        Assert.AreEqual(48, line.indexCount);
        Assert.AreEqual(LinarexMeshChanges.None, line.FinishLineMesh());
        line.pointsXY[4] = P(0, 5);
        line.FinishLineMesh();
        Assert.AreEqual(42, line.indexCount);
    }

    [Test]
    public void FilledSeamsCloseAtTheDrawLimits()
    {
        Vector2[] ten = new Vector2[10];
        for (int i = 0; i < 10; ++i)
            ten[i] = P(10 * i, 100 + (i % 2) * 20);
        LinarexGeometry line = Flat(LinarexLineKind.Strip, LinarexJoinMode.Filled, 4f, ten);
        line.lowDrawLimit = 3;
        DrawFlat(line, Z);
        Assert.AreEqual(line.vertices[12], line.vertices[11]);

        line.lowDrawLimit = 0;
        line.highDrawLimit = 6;
        DrawFlat(line, Z);
        Assert.AreEqual(line.vertices[23], line.vertices[24]);
    }

    // A limit past the last segment has no seam; it must leave the vertices alone, not write
    // past them.
    [TestCase(2)]
    [TestCase(9)]
    public void LimitsBeyondTheLastSegmentWriteNoSeam(int limit)
    {
        LinarexGeometry line =
            Flat(LinarexLineKind.Strip, LinarexJoinMode.Filled, 4f, P(0, 0), P(10, 0), P(20, 0));
        line.lowDrawLimit = limit;
        line.firstDrawnPoint = limit;
        Assert.DoesNotThrow(() => line.FinishLineMesh());
    }

    [Test]
    public void UAlongAStripFollowsItsLength()
    {
        LinarexGeometry line = Strip(2f, P(0, 0), P(30, 0), P(30, 10));
        line.textureAlongLine = true;
        Assert.AreEqual(LinarexMeshChanges.Uvs, line.FinishLineMesh());
        float[] u = new float[8];
        for (int v = 0; v < 8; ++v)
            u[v] = line.uvs[v].x;
        CollectionAssert.AreEqual(new[] { 0f, 0f, 0.75f, 0.75f, 0.75f, 0.75f, 1f, 1f }, u);
        Assert.AreEqual(1f, line.uvs[0].y);
        CollectionAssert.AreEqual(new[] { 0f, 30f, 40f }, line.segmentDistances);
    }

    [Test]
    public void UAlongPairsIgnoresTheGaps()
    {
        LinarexGeometry line =
            Flat(LinarexLineKind.Pairs, LinarexJoinMode.Unjoined, 2f, P(0, 0), P(10, 0), P(20, 0), P(30, 0));
        line.textureAlongLine = true;
        line.FinishLineMesh();
        CollectionAssert.AreEqual(new[] { 0f, 0f, 0.5f, 0.5f, 0.5f, 0.5f, 1f, 1f },
                                  new[] { line.uvs[0].x, line.uvs[1].x, line.uvs[2].x, line.uvs[3].x,
                                          line.uvs[4].x, line.uvs[5].x, line.uvs[6].x, line.uvs[7].x });
    }

    [Test]
    public void ALineOfNoLengthKeepsUAtZero()
    {
        LinarexGeometry line = Strip(2f, P(4, 4), P(4, 4));
        line.textureAlongLine = true;
        line.FinishLineMesh();
        foreach (Vector2 uv in line.uvs)
            Assert.AreEqual(0f, uv.x);
    }
}
}
