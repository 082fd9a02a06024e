using System;
using NUnit.Framework;
using VornaEngine;

namespace Toolkit2DTests
{
// The geometry kernel alone: no engine object, arrays the test owns.
[TestFixture]
public class GeometryBuilderTests
{
    const float Eps = 1e-5f;

    static void AreNear(Vector3 expected, Vector3 actual, string what)
    {
        Assert.That(Vector3.Distance(expected, actual), Is.LessThan(Eps),
                    what + ": expected " + expected + ", got " + actual);
    }

    static void AreNear(Vector2 expected, Vector2 actual, string what)
    {
        Assert.That((expected - actual).magnitude, Is.LessThan(Eps),
                    what + ": expected " + expected + ", got " + actual);
    }

    [TestCase(false, 255, 127, 63, 127)]
    [TestCase(true, 127, 63, 31, 127)]
    public void ColoursArePremultipliedByAlphaWhenAsked(bool premultiply, int r, int g, int b, int a)
    {
        Color32[] dest = new Color32[5];
        plkSpriteGeomBuilder.FillColors(dest, 1, 3, new Color(1f, 0.5f, 0.25f, 0.5f), premultiply);
        Assert.AreEqual(new Color32(0, 0, 0, 0), dest[0]);
        for (int i = 1; i < 4; i++)
            Assert.AreEqual(new Color32((byte)r, (byte)g, (byte)b, (byte)a), dest[i]);
        Assert.AreEqual(new Color32(0, 0, 0, 0), dest[4]);
    }

    [TestCase(plkBaseSprite.Anchor.LowerLeft, 0f, 17f)]
    [TestCase(plkBaseSprite.Anchor.MiddleCenter, 15f, 8f)]
    [TestCase(plkBaseSprite.Anchor.UpperRight, 31f, 0f)]
    [TestCase(plkBaseSprite.Anchor.UpperLeft, 0f, 0f)]
    [TestCase(plkBaseSprite.Anchor.LowerRight, 31f, 17f)]
    [TestCase((plkBaseSprite.Anchor)9, 0f, 0f)]
    public void AnchorPointsOfAPixelRectangleAreWholePixelsFromItsTopLeft(plkBaseSprite.Anchor anchor,
                                                                          float x, float y)
    {
        Assert.AreEqual(new Vector2(x, y), plkSpriteGeomBuilder.AnchorPixelOffset(anchor, 31f, 17f));
    }

    [Test]
    public void OnlyAQuadCanBeClippedOrSliced()
    {
        plkSpriteDefinition six = Defs.Quad("six", 0f, 0f, 1f, 1f);
        six.positions = new Vector3[6];
        int vertices, indices;
        plkSpriteGeomBuilder.CountClipped(out vertices, out indices, six);
        Assert.AreEqual(new[] { 0, 0 }, new[] { vertices, indices });
        plkSpriteGeomBuilder.CountSliced(out vertices, out indices, six, false);
        Assert.AreEqual(new[] { 0, 0 }, new[] { vertices, indices });
        plkSpriteDefinition quad = Defs.Quad("quad", 0f, 0f, 1f, 1f);
        plkSpriteGeomBuilder.CountClipped(out vertices, out indices, quad);
        Assert.AreEqual(new[] { 4, 6 }, new[] { vertices, indices });
        plkSpriteGeomBuilder.CountSliced(out vertices, out indices, quad, false);
        Assert.AreEqual(new[] { 16, 54 }, new[] { vertices, indices });
        plkSpriteGeomBuilder.CountSliced(out vertices, out indices, quad, true);
        Assert.AreEqual(new[] { 16, 48 }, new[] { vertices, indices });

        // Nothing built: zero bounds, arrays untouched.
        Vector3[] pos = { Vector3.One, Vector3.One, Vector3.One, Vector3.One };
        Vector3 centre, extents;
        plkSpriteGeomBuilder.FillClippedGeometry(pos, new Vector2[4], 0, out centre, out extents, six,
                                                 Vector3.One, Vector2.Zero, Vector2.One, 1f, 1f);
        Assert.AreEqual(Vector3.Zero, centre);
        Assert.AreEqual(Vector3.Zero, extents);
        Assert.AreEqual(Vector3.One, pos[3]);
    }

    // Fractions of the untrimmed rectangle, outside 0..1 clamped; a turned image takes u from the
    // y fractions and v from the x fractions.
    [TestCase(0f, 0f, 1f, 1f, false, 0f, 10f, 0f, 1f)]
    [TestCase(0.25f, 0f, 0.75f, 1f, false, 2.5f, 7.5f, 0.25f, 0.75f)]
    [TestCase(-3f, -1f, 4f, 2f, false, 0f, 10f, 0f, 1f)]
    [TestCase(0f, 0f, 0.5f, 1f, false, 0f, 5f, 0f, 0.5f)]
    public void ClippedQuadsKeepTheirShareOfTheRectangle(float x0, float y0, float x1, float y1, bool unused,
                                                         float left, float right, float uLeft, float uRight)
    {
        plkSpriteDefinition definition = Defs.Quad("q", 0f, 0f, 10f, 10f);
        Vector3[] pos = new Vector3[4];
        Vector2[] uv = new Vector2[4];
        Vector3 centre, extents;
        plkSpriteGeomBuilder.FillClippedGeometry(pos, uv, 0, out centre, out extents, definition,
                                                 new Vector3(2f, 1f, 1f), new Vector2(x0, y0),
                                                 new Vector2(x1, y1), 0.25f, 3f);
        float bottom = 10f * Mathf.Clamp01(y0), top = 10f * Mathf.Clamp01(y1);
        AreNear(new Vector3(2f * left, bottom, 0f), pos[0], "lower left");
        AreNear(new Vector3(2f * right, bottom, 0f), pos[1], "lower right");
        AreNear(new Vector3(2f * left, top, 0f), pos[2], "upper left");
        AreNear(new Vector3(2f * right, top, 0f), pos[3], "upper right");
        AreNear(new Vector2(uLeft, bottom / 10f), uv[0], "uv 0");
        AreNear(new Vector2(uRight, top / 10f), uv[3], "uv 3");
        AreNear(new Vector3(left + right, (bottom + top) / 2f, 0.25f), centre, "centre");
        AreNear(new Vector3(right - left, (top - bottom) / 2f, 3f), extents, "extents");
    }

    [Test]
    public void ATurnedQuadTakesItsTextureRangesAcross()
    {
        plkSpriteDefinition definition =
            Defs.Turned(Defs.Quad("t", 0f, 0f, 10f, 10f), new Vector2(0.2f, 0.4f), new Vector2(0.6f, 0.8f));
        Vector3[] pos = new Vector3[4];
        Vector2[] uv = new Vector2[4];
        Vector3 centre, extents;
        plkSpriteGeomBuilder.FillClippedGeometry(pos, uv, 0, out centre, out extents, definition, Vector3.One,
                                                 Vector2.Zero, new Vector2(0.5f, 1f), 0f, 0.5f);
        // lo = (Lerp(u, f0.y), Lerp(v, f0.x)) = (0.2, 0.4); hi = (Lerp(u, f1.y), Lerp(v, f1.x)) = (0.6, 0.6).
        AreNear(new Vector2(0.2f, 0.4f), uv[0], "lower left");
        AreNear(new Vector2(0.2f, 0.6f), uv[1], "lower right");
        AreNear(new Vector2(0.6f, 0.4f), uv[2], "upper left");
        AreNear(new Vector2(0.6f, 0.6f), uv[3], "upper right");
        AreNear(new Vector3(5f, 10f, 0f), pos[3], "upper right corner");
    }

    [Test]
    public void AClipIntoTheTrimmedMarginCollapsesOntoTheDrawnEdge()
    {
        // The image is 20 wide; trimming left the middle 10 (5 to 15).
        plkSpriteDefinition definition = Defs.Quad("trimmed", 5f, 0f, 15f, 10f);
        definition.fullBounds = new[] { new Vector3(10f, 5f, 0f), new Vector3(20f, 10f, 0f) };
        Vector3[] pos = new Vector3[4];
        Vector3 centre, extents;
        plkSpriteGeomBuilder.FillClippedGeometry(pos, new Vector2[4], 0, out centre, out extents, definition,
                                                 Vector3.One, Vector2.Zero, new Vector2(0.25f, 1f), 0f, 0f);
        AreNear(new Vector3(5f, 0f, 0f), pos[0], "lower left");
        AreNear(new Vector3(5f, 0f, 0f), pos[1], "lower right");
        plkSpriteGeomBuilder.FillClippedGeometry(pos, new Vector2[4], 0, out centre, out extents, definition,
                                                 Vector3.One, Vector2.Zero, new Vector2(0.5f, 1f), 0f, 0f);
        AreNear(new Vector3(10f, 0f, 0f), pos[1], "half of the untrimmed width");
    }

    static float[] Columns(Vector3[] pos)
    {
        return new[] { pos[0].x, pos[1].x, pos[2].x, pos[3].x };
    }

    static float[] Rows(Vector3[] pos)
    {
        return new[] { pos[0].y, pos[4].y, pos[8].y, pos[12].y };
    }

    [Test]
    public void SlicedBordersKeepTheSpritesSizeWhileTheMiddleStretches()
    {
        plkSpriteDefinition definition = Defs.Quad("panel", 0f, 0f, 10f, 10f);
        Vector3[] pos = new Vector3[16];
        Vector2[] uv = new Vector2[16];
        Vector3 centre, extents;
        Vector2 border = new Vector2(0.2f, 0.2f);
        plkSpriteGeomBuilder.FillSlicedGeometry(pos, uv, 0, out centre, out extents, definition, Vector3.One,
                                                new Vector2(30f, 20f), border, border,
                                                plkBaseSprite.Anchor.LowerLeft, 0.5f, 2f);
        Assert.AreEqual(new[] { 0f, 2f, 28f, 30f }, Columns(pos));
        Assert.AreEqual(new[] { 0f, 2f, 18f, 20f }, Rows(pos));
        AreNear(new Vector3(15f, 10f, 0.5f), centre, "centre");
        AreNear(new Vector3(15f, 10f, 2f), extents, "extents");
        // The texture keeps the borders' share: u 0, 0.2, 0.8, 1 across, v the same up.
        AreNear(new Vector2(0.2f, 0.8f), uv[4 * 2 + 1], "row 2, column 1");

        plkSpriteGeomBuilder.FillSlicedGeometry(pos, uv, 0, out centre, out extents, definition, Vector3.One,
                                                new Vector2(31f, 20f), border, border,
                                                plkBaseSprite.Anchor.MiddleCenter, 0f, 0.5f);
        Assert.AreEqual(-15f, pos[0].x, "trunc(15.5) texels to the left");
        Assert.AreEqual(16f, pos[3].x);
        Assert.AreEqual(-10f, pos[0].y);
    }

    // Clockwise as the camera sees it (looking along +z): the sprite quads' front faces.
    static bool FacesTheCamera(Vector3[] pos, int a, int b, int c)
    {
        Vector3 ab = pos[b] - pos[a], ac = pos[c] - pos[a];
        return ab.x * ac.y - ab.y * ac.x < 0f;
    }

    [TestCase(false, 54)]
    [TestCase(true, 48)]
    public void SlicedCellsFaceTheCameraWithTheCentreLast(bool borderOnly, int count)
    {
        plkSpriteDefinition definition = Defs.Quad("panel", 0f, 0f, 10f, 10f);
        Vector3[] pos = new Vector3[16];
        Vector3 centre, extents;
        plkSpriteGeomBuilder.FillSlicedGeometry(
            pos, new Vector2[16], 0, out centre, out extents, definition, Vector3.One, new Vector2(30f, 30f),
            new Vector2(0.2f, 0.2f), new Vector2(0.2f, 0.2f), plkBaseSprite.Anchor.LowerLeft, 0f, 0f);
        int[] indices = new int[count + 2];
        plkSpriteGeomBuilder.FillSlicedIndices(indices, 1, 100, definition, borderOnly);
        Assert.AreEqual(0, indices[0]);
        Assert.AreEqual(0, indices[count + 1]);
        bool usesCentre = false;
        for (int i = 1; i <= count; i += 3)
        {
            int a = indices[i] - 100, b = indices[i + 1] - 100, c = indices[i + 2] - 100;
            Assert.IsTrue(FacesTheCamera(pos, a, b, c), "triangle " + (i / 3) + " faces the camera");
            usesCentre |= (a == 5 || a == 6 || a == 9 || a == 10) &&
                          (b == 5 || b == 6 || b == 9 || b == 10) && (c == 5 || c == 6 || c == 9 || c == 10);
        }
        Assert.AreEqual(!borderOnly, usesCentre);
    }

    // Tiles of 10 x 10 at one texel a unit; the last tile is partial when the size runs past a
    // whole one by more than a tenth of a texel.
    [TestCase(25f, 3, 0.5f)]
    [TestCase(19.95f, 2, 1f)]
    [TestCase(20.05f, 3, 0.005f)]
    [TestCase(30f, 3, 1f)]
    public void TiledSizesCutOnlyTheLastColumn(float width, int columns, float lastShare)
    {
        plkSpriteDefinition definition = Defs.Quad("tile", 0f, 0f, 10f, 10f);
        definition.uvs = new[] { new Vector2(0.5f, 0.5f), new Vector2(1f, 0.5f), new Vector2(0.5f, 1f),
                                 new Vector2(1f, 1f) };
        int vertices, indices;
        Vector2 dimensions = new Vector2(width, 10f);
        plkSpriteGeomBuilder.CountTiled(out vertices, out indices, definition, dimensions);
        Assert.AreEqual(columns * 4, vertices);
        Assert.AreEqual(columns * 6, indices);
        Vector3[] pos = new Vector3[vertices];
        Vector2[] uv = new Vector2[vertices];
        Vector3 centre, extents;
        plkSpriteGeomBuilder.FillTiledGeometry(pos, uv, 0, out centre, out extents, definition, Vector3.One,
                                               dimensions, plkBaseSprite.Anchor.LowerLeft, 0f, 0.5f);
        int last = (columns - 1) * 4;
        Assert.AreEqual((columns - 1) * 10f, pos[last].x, 1e-4f);
        Assert.AreEqual((columns - 1) * 10f + 10f * lastShare, pos[last + 1].x, 1e-4f);
        Assert.AreEqual(0.5f + 0.5f * lastShare, uv[last + 1].x, 1e-4f);
        Assert.AreEqual(10f, pos[last + 3].y, 1e-4f);
        AreNear(new Vector3(width / 2f, 5f, 0f), centre, "centre");
    }

    [Test]
    public void AnUpperRightAnchorPutsTheTiledAreaBelowAndLeftOfTheOrigin()
    {
        plkSpriteDefinition definition = Defs.Quad("tile", 0f, 0f, 10f, 10f);
        Vector2 dimensions = new Vector2(25f, 15f);
        Vector3[] pos = new Vector3[6 * 4];
        Vector3 centre, extents;
        plkSpriteGeomBuilder.FillTiledGeometry(pos, new Vector2[pos.Length], 0, out centre, out extents,
                                               definition, new Vector3(2f, 1f, 1f), dimensions,
                                               plkBaseSprite.Anchor.UpperRight, 0.25f, 1f);
        foreach (Vector3 p in pos)
        {
            Assert.LessOrEqual(p.x, 1e-4f);
            Assert.LessOrEqual(p.y, 1e-4f);
        }
        AreNear(new Vector3(-25f, -7.5f, 0.25f), centre, "centre (-W/2, -H/2)");
        AreNear(new Vector3(25f, 7.5f, 1f), extents, "extents");
        AreNear(new Vector3(-50f, -15f, 0f), pos[0], "first tile's lower left at the anchor offset");
    }

    [Test]
    public void TiledIndicesRepeatTheDefinitionsOwnPerTile()
    {
        plkSpriteDefinition definition = Defs.Quad("tile", 0f, 0f, 10f, 10f);
        definition.indices = new[] { 0, 1, 2, 2, 1, 3 };
        int[] indices = new int[12];
        plkSpriteGeomBuilder.FillTiledIndices(indices, 0, 8, definition, new Vector2(20f, 10f));
        Assert.AreEqual(new[] { 8, 9, 10, 10, 9, 11, 12, 13, 14, 14, 13, 15 }, indices);
    }

    [TestCase(20f, 0f, 10f, 10f)]
    [TestCase(-20f, 10f, 10f, 10f)]
    [TestCase(float.NaN, 10f, 10f, 10f)]
    [TestCase(1e9f, 1e9f, 10f, 10f)]
    public void SizesWithoutAFiniteTileCountBuildNoTiles(float width, float height, float tileWidth,
                                                         float tileHeight)
    {
        plkSpriteDefinition definition = Defs.Quad("tile", 0f, 0f, tileWidth, tileHeight);
        if (width == 20f)
            definition.fullBounds[1] = new Vector3(0f, 10f, 0f);
        int vertices, indices;
        plkSpriteGeomBuilder.CountTiled(out vertices, out indices, definition, new Vector2(width, height));
        Assert.AreEqual(0, vertices);
        Assert.AreEqual(0, indices);
    }

    [Test]
    public void ADefinitionThatIsNoQuadTilesNothing()
    {
        plkSpriteDefinition definition = Defs.Quad("six", 0f, 0f, 10f, 10f);
        definition.positions = new Vector3[6];
        definition.indices = new[] { 0, 3, 1, 2, 3, 0, 4, 5, 3 };
        int vertices, indices;
        plkSpriteGeomBuilder.CountTiled(out vertices, out indices, definition, new Vector2(20f, 10f));
        Assert.AreEqual(0, vertices);
        Assert.AreEqual(0, indices);
    }

    [Test]
    public void BoxTrianglesFaceOutwardAndTheMirroredListTurnsThemRound()
    {
        Vector3[] corners = plkSpriteGeomBuilder.BoxCorners;
        Assert.AreEqual(new Vector3(-1f, -1f, 1f), corners[1]);
        Assert.AreEqual(new Vector3(1f, -1f, -1f), corners[2]);
        Assert.AreEqual(new Vector3(-1f, 1f, -1f), corners[4]);
        foreach (bool mirrored in new[] { false, true })
        {
            int[] triangles = plkSpriteGeomBuilder.BoxIndices(mirrored);
            Assert.AreEqual(36, triangles.Length);
            for (int i = 0; i < 36; i += 3)
            {
                Vector3 a = corners[triangles[i]], b = corners[triangles[i + 1]],
                        c = corners[triangles[i + 2]];
                Vector3 normal = Vector3.Cross(b - a, c - a);
                float outward = Vector3.Dot(normal, (a + b + c) / 3f);
                Assert.AreEqual(!mirrored, outward > 0f, "triangle " + i / 3);
            }
        }
    }

    [Test]
    public void AMirroringMatrixOrScaleTakesTheMirroredBoxTriangles()
    {
        Vector3[] pos = new Vector3[8];
        int[] indices = new int[36];
        Matrix4x4 flipped = Matrix4x4.Identity;
        flipped.m00 = -1f;
        plkSpriteGeomBuilder.FillBoxCollider(pos, indices, 0, 0, 0, Vector3.Zero, Vector3.One, flipped,
                                             Vector3.One);
        Assert.AreEqual(plkSpriteGeomBuilder.BoxIndices(true), indices);
        plkSpriteGeomBuilder.FillBoxCollider(pos, indices, 0, 0, 0, new Vector3(1f, 2f, 3f),
                                             new Vector3(1f, 1f, 0.5f), Matrix4x4.Identity,
                                             new Vector3(-1f, 1f, 1f));
        Assert.AreEqual(plkSpriteGeomBuilder.BoxIndices(true), indices);
        AreNear(new Vector3(-2f, 3f, 3.5f), pos[7], "corner 7: (centre + extents) times the scale");

        // The definition's own collider looks at the matrix only.
        plkSpriteDefinition definition = Defs.Quad("d", 0f, 0f, 1f, 1f);
        definition.colliderPoints = new[] { Vector3.Zero, Vector3.Right, Vector3.Up };
        definition.colliderTriangles = new[] { 0, 1, 2 };
        definition.colliderTrianglesMirrored = new[] { 0, 2, 1 };
        int[] three = new int[3];
        plkSpriteGeomBuilder.FillDefinitionCollider(new Vector3[3], three, 0, 0, 4, definition,
                                                    Matrix4x4.Identity, new Vector3(-1f, 1f, 1f));
        Assert.AreEqual(new[] { 4, 5, 6 }, three);
        plkSpriteGeomBuilder.FillDefinitionCollider(new Vector3[3], three, 0, 0, 4, definition, flipped,
                                                    Vector3.One);
        Assert.AreEqual(new[] { 4, 6, 5 }, three);
    }

    [Test]
    public void CornerNormalsBlendByWhereAVertexLies()
    {
        Vector3[] corners = { new Vector3(1f, 0f, 0f), new Vector3(0f, 1f, 0f), new Vector3(0f, 0f, 1f),
                              new Vector3(1f, 1f, 1f) };
        Vector4[] tangents = { new Vector4(4f, 0f, 0f, 1f), new Vector4(0f, 4f, 0f, 1f),
                               new Vector4(0f, 0f, 4f, -1f), new Vector4(0f, 0f, 0f, -1f) };
        Vector3[] pos = { new Vector3(2f, 4f, 0f), new Vector3(4f, 6f, 0f), new Vector3(6f, 4f, 0f) };
        Vector3[] normals = new Vector3[2];
        Vector4[] blended = new Vector4[3];
        plkSpriteGeomBuilder.BlendCornerNormals(pos, new Vector3(2f, 4f, 0f), new Vector3(6f, 8f, 0f),
                                                corners, tangents, normals, blended);
        AreNear(corners[0], normals[0], "at rectMin");
        AreNear(new Vector3(0.5f, 0.5f, 0.5f), normals[1], "at the centre");
        Assert.AreEqual(new Vector4(0f, 4f, 0f, 1f), blended[2], "lower right, tangent w blended too");
        Assert.AreEqual(new Vector4(1f, 1f, 1f, 0f), blended[1]);
        // Corner lists not four long are skipped.
        Vector3[] untouched = { Vector3.One };
        plkSpriteGeomBuilder.BlendCornerNormals(pos, Vector3.Zero, Vector3.One, new Vector3[3], null,
                                                untouched, null);
        Assert.AreEqual(Vector3.One, untouched[0]);
    }
}
}
