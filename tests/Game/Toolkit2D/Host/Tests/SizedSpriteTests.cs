using NUnit.Framework;
using VornaEngine;

namespace Toolkit2DTests
{
// The clipped, dimensioned and tiling sprites on a quad's collection.
[TestFixture]
public class SizedSpriteTests : SpriteFixture
{
    static void AreNear(Vector3 expected, Vector3 actual, string what)
    {
        Assert.That(Vector3.Distance(expected, actual), Is.LessThan(1e-4f),
                    what + ": expected " + expected + ", got " + actual);
    }

    [Test]
    public void AGaugeShowsItsShareOfTheSprite()
    {
        plkSizedSprite gauge = AddSprite<plkSizedSprite>(Quads(1), 0);
        AreNear(new Vector3(10f, 10f, 0f), gauge.mesh.vertices[3], "whole sprite by default");
        gauge.clipTopRight = new Vector2(0.5f, 1f);
        AreNear(new Vector3(5f, 10f, 0f), gauge.mesh.vertices[3], "left half");
        Assert.AreEqual(0.5f, gauge.mesh.uv[3].x, 1e-6f);
        Mesh before = gauge.mesh;
        gauge.clipTopRight = new Vector2(0.5f, 1f);
        Assert.AreEqual(before, gauge.mesh);

        gauge.ClipRect = new Rect(0.25f, 0.5f, 0.5f, 0.5f);
        Assert.AreEqual(new Vector2(0.25f, 0.5f), gauge.clipBottomLeft);
        Assert.AreEqual(new Vector2(0.75f, 1f), gauge.clipTopRight);
        Rect shown = gauge.ClipRect;
        Assert.AreEqual(new[] { 0.25f, 0.5f, 0.5f, 0.5f },
                        new[] { shown.x, shown.y, shown.width, shown.height });
        Assert.AreEqual(new[] { 0, 3, 1, 2, 3, 0 }, gauge.mesh.triangles);
    }

    [Test]
    public void AGaugesBoxColliderKeepsItsDepth()
    {
        GameObject holder = Make("gauge");
        BoxCollider box = holder.AddComponent<BoxCollider>();
        box.center = new Vector3(0f, 0f, 1f);
        box.size = new Vector3(1f, 1f, 2f);
        plkSizedSprite gauge = plkBaseSprite.AddComponent<plkSizedSprite>(holder, Quads(1), 0);
        gauge.boxCollider = box;
        gauge.Build();
        gauge.CreateBoxCollider = true;
        gauge.clipTopRight = new Vector2(0.5f, 1f);
        AreNear(new Vector3(2.5f, 5f, 1f), gauge.boundsCenter, "bounds centre");
        AreNear(new Vector3(2.5f, 5f, 1f), gauge.boundsExtents, "bounds extents");
        AreNear(new Vector3(2.5f, 5f, 1f), box.center, "collider centre");
        AreNear(new Vector3(5f, 10f, 2f), box.size, "collider size");
    }

    [Test]
    public void SizedKindsDrawNothingForADefinitionThatIsNoQuad()
    {
        plkSpriteDefinition eight = Defs.Quad("eight", 0f, 0f, 10f, 10f);
        eight.positions = new Vector3[8];
        for (int i = 0; i < 8; i++)
            eight.positions[i] = new Vector3(i, i, 0f);
        eight.uvs = new Vector2[8];
        plkSpriteCollectionData collection = Collection(Defs.Quad("quad", 0f, 0f, 10f, 10f), eight);
        plkSizedSprite gauge = AddSprite<plkSizedSprite>(collection, 0);
        gauge.spriteId = 1;
        Assert.AreEqual(4, gauge.mesh.vertexCount);
        foreach (Vector3 v in gauge.mesh.vertices)
            Assert.AreEqual(Vector3.Zero, v);
        plkDimensionedSprite panel = AddSprite<plkDimensionedSprite>(collection, 1);
        Assert.AreEqual(16, panel.mesh.vertexCount);
        foreach (Vector3 v in panel.mesh.vertices)
            Assert.AreEqual(Vector3.Zero, v);
    }

    [Test]
    public void APanelIsItsDimensionsInTexelsFromItsAnchor()
    {
        plkDimensionedSprite panel =
            AddSprite<plkDimensionedSprite>(Collection(Defs.Quad("panel", 0f, 0f, 0.1f, 0.1f, 0.01f)), 0);
        AreNear(Vector3.Zero, panel.mesh.vertices[0], "lower left");
        AreNear(new Vector3(0.5f, 0.5f, 0f), panel.mesh.vertices[15], "50 x 50 texels of 0.01");
        Assert.AreEqual(54, panel.mesh.triangles.Length);
        panel.BorderOnly = true;
        Assert.AreEqual(48, panel.mesh.triangles.Length);
        panel.BorderOnly = false;
        Assert.AreEqual(54, panel.mesh.triangles.Length);
        panel.anchor = plkBaseSprite.Anchor.UpperRight;
        AreNear(new Vector3(-0.5f, -0.5f, 0f), panel.mesh.vertices[0], "upper right anchor");
    }

    [Test]
    public void BordersMoveTheVerticesButNotTheCollider()
    {
        GameObject holder = Make("panel");
        BoxCollider box = holder.AddComponent<BoxCollider>();
        plkDimensionedSprite panel = plkBaseSprite.AddComponent<plkDimensionedSprite>(holder, Quads(1), 0);
        Assert.AreEqual(box, panel.boxCollider, "picked up on wake-up");
        panel.CreateBoxCollider = true;
        panel.dimensions = new Vector2(30f, 20f);
        Assert.AreEqual(new Vector3(30f, 20f, 1f), box.size);
        Vector3 innerBefore = panel.mesh.vertices[5];
        panel.SetBorder(0.2f, 0.2f, 0.2f, 0.2f);
        Assert.AreEqual(innerBefore, panel.mesh.vertices[5], "the same borders change nothing");
        panel.SetBorder(0.5f, 0.2f, 0.2f, 0.2f);
        AreNear(new Vector3(5f, 2f, 0f), panel.mesh.vertices[5], "a wider left border");
        Assert.AreEqual(new Vector3(30f, 20f, 1f), box.size, "the rectangle, and so the collider, stays");
    }

    // Plain-sprite settings turn into an anchor from where the rectangle lies, and dimensions.
    [TestCase(0.5f, 0.5f, plkBaseSprite.Anchor.LowerLeft, false)]
    [TestCase(0f, -0.5f, plkBaseSprite.Anchor.UpperCenter, false)]
    [TestCase(0f, 0f, plkBaseSprite.Anchor.MiddleCenter, false)]
    [TestCase(-0.5f, 0f, plkBaseSprite.Anchor.MiddleRight, false)]
    [TestCase(0.5f, -0.5f, plkBaseSprite.Anchor.UpperLeft, false)]
    [TestCase(0.3f, 0f, plkBaseSprite.Anchor.MiddleCenter, true)]
    public void APlainSpritesSettingsConvertToAnAnchor(float x, float y, plkBaseSprite.Anchor anchor,
                                                       bool reported)
    {
        GameObject holder = Make("converted");
        holder.SetActive(false);
        plkDimensionedSprite panel = holder.AddComponent<plkDimensionedSprite>();
        panel.collection = Collection(Defs.Quad("plain", x - 0.5f, y - 0.5f, x + 0.5f, y + 0.5f, 0.01f));
        panel.pendingConversion = true;
        panel.scale = new Vector3(2f, 3f, 1f);
        holder.SetActive(true);
        Assert.AreEqual(anchor, panel.anchor);
        Assert.AreEqual(new Vector2(200f, 300f), panel.dimensions);
        Assert.AreEqual(Vector3.One, panel.scale);
        Assert.IsFalse(panel.pendingConversion);
        Assert.AreEqual(reported ? 1 : 0, log.Count(LogRecorder.ErrorType, "none of the nine anchors"),
                        log.All);
    }

    [TestCase(plkBaseSprite.Anchor.LowerLeft, 10f, 0f, 20f, 0f)]
    [TestCase(plkBaseSprite.Anchor.LowerLeft, 0f, -10f, 20f, -10f)]
    [TestCase(plkBaseSprite.Anchor.MiddleCenter, 10f, 0f, 20f, 5f)]
    [TestCase(plkBaseSprite.Anchor.LowerLeft, -9.95f, 0f, 10f, 0f)]
    public void ReshapingAPanelChangesItsDimensions(plkBaseSprite.Anchor anchor, float maxX, float minX,
                                                    float width, float x)
    {
        plkDimensionedSprite panel = AddSprite<plkDimensionedSprite>(Quads(1), 0);
        panel.dimensions = new Vector2(10f, 10f);
        panel.anchor = anchor;
        panel.ReshapeBounds(new Vector3(minX, 0f, 0f), new Vector3(maxX, 0f, 0f));
        Assert.AreEqual(new Vector2(width, 10f), panel.dimensions);
        AreNear(new Vector3(x, 0f, 0f), panel.transform.position, "position");
        Assert.AreEqual(Vector3.One, panel.scale);
    }

    [Test]
    public void TilesFillTheDimensionsAndCutTheLastColumn()
    {
        plkTilingSprite tiles = AddSprite<plkTilingSprite>(Quads(1), 0);
        Assert.AreEqual(100, tiles.mesh.vertexCount, "5 x 5 tiles of 10 x 10 texels");
        Assert.AreEqual(150, tiles.mesh.triangles.Length);
        tiles.dimensions = new Vector2(55f, 50f);
        Assert.AreEqual(6 * 5 * 4, tiles.mesh.vertexCount);
        AreNear(new Vector3(55f, 10f, 0f), tiles.mesh.vertices[4 * 5 + 3], "the sixth tile is half wide");
        tiles.anchor = plkBaseSprite.Anchor.MiddleCenter;
        AreNear(new Vector3(0f, 0f, 0f), tiles.boundsCenter, "centred");
    }

    [TestCase(0f, 10f, 60f, 0f)]
    [TestCase(-10f, 0f, 60f, -10f)]
    [TestCase(0f, -49.95f, 50f, 0f)]
    public void ReshapingTilesAddsTilesAndKeepsTheScale(float minX, float maxX, float width, float x)
    {
        plkTilingSprite tiles = AddSprite<plkTilingSprite>(Quads(1), 0);
        tiles.ReshapeBounds(new Vector3(minX, 0f, 0f), new Vector3(maxX, 0f, 0f));
        Assert.AreEqual(new Vector2(width, 50f), tiles.dimensions);
        AreNear(new Vector3(x, 0f, 0f), tiles.transform.position, "position");
        Assert.AreEqual(Vector3.One, tiles.scale);
    }

    [Test]
    public void ATilingSpritesColliderCoversTheArea()
    {
        GameObject holder = Make("tiles");
        BoxCollider box = holder.AddComponent<BoxCollider>();
        box.size = new Vector3(1f, 1f, 3f);
        plkTilingSprite tiles = plkBaseSprite.AddComponent<plkTilingSprite>(holder, Quads(1), 0);
        // Only a wake-up with a collection looks the collider up; a sprite added in code is told.
        tiles.boxCollider = box;
        tiles.Build();
        tiles.CreateBoxCollider = true;
        tiles.dimensions = new Vector2(25f, 10f);
        Assert.AreEqual(new Vector3(25f, 10f, 3f), box.size);
        AreNear(new Vector3(12.5f, 5f, 0f), box.center, "centre");
    }

    [Test]
    public void TiledNormalsBlendOverTheWholeArea()
    {
        plkSpriteDefinition lit = Defs.Quad("lit", 0f, 0f, 10f, 10f);
        lit.normals = new[] { Vector3.Left, Vector3.Right, Vector3.Down, Vector3.Up };
        plkTilingSprite tiles = AddSprite<plkTilingSprite>(Collection(lit), 0);
        tiles.anchor = plkBaseSprite.Anchor.MiddleCenter;
        tiles.dimensions = new Vector2(20f, 20f);
        Vector3[] normals = tiles.mesh.normals;
        Vector3[] vertices = tiles.mesh.vertices;
        for (int i = 0; i < vertices.Length; i++)
        {
            if (vertices[i] == new Vector3(-10f, -10f, 0f))
                AreNear(Vector3.Left, normals[i], "the area's lower left takes corner 0");
            if (vertices[i] == new Vector3(10f, 10f, 0f))
                AreNear(Vector3.Up, normals[i], "its upper right corner 3");
            if (vertices[i] == Vector3.Zero)
                AreNear(Vector3.Zero, normals[i], "the middle the average");
        }
    }
}
}
