using System.Collections.Generic;
using NUnit.Framework;
using plkRuntime.TileMap;
using VornaEngine;

namespace Toolkit2DTests
{
// The tile map build: layer and block objects with their depths, per-block meshes with flips,
// tints and materials, incremental and full builds.
[TestFixture]
public class TileMapBuildTests : TileMapFixture
{
    [Test]
    public void LayersAndBlocksStepBackInDepth()
    {
        foreach (bool absolute in new[] { false, true })
        {
            plkTileMapSettings settings = NewSettings(2);
            settings.absoluteLayerDepth = absolute;
            plkTileMap map = NewMap(Tiles(Tile("a")), settings, 4, 4, 2);
            for (int y = 0; y < 4; y++)
                for (int x = 0; x < 4; x++)
                    map.PutTile(x, y, 0, 0);
            map.Rebuild();
            Assert.AreEqual(absolute ? -0.1f : 0f, map.layers[0].sceneObject.transform.localPosition.z,
                            1e-7f);
            Assert.AreEqual(-0.1f, map.layers[1].sceneObject.transform.localPosition.z, 1e-7f);
            Assert.AreEqual("Layer 1", map.layers[1].sceneObject.name);
            Assert.IsNull(map.layers[1].BlockAt(0, 0).sceneObject, "an unwritten block has no object");
            Assert.AreEqual(map.chunkRoot.transform, map.layers[0].sceneObject.transform.parent);
            int[][] order = { new[] { 0, 0 }, new[] { 1, 0 }, new[] { 0, 1 }, new[] { 1, 1 } };
            for (int k = 0; k < order.Length; k++)
            {
                TileBlock block = map.layers[0].BlockAt(order[k][0], order[k][1]);
                Vector3 p = block.sceneObject.transform.localPosition;
                Assert.AreEqual(-0.000001f * k, p.z, 1e-9f, "block " + k);
                Assert.AreEqual(new Vector2(2f * order[k][0], 2f * order[k][1]), new Vector2(p.x, p.y));
                Assert.AreEqual("Block " + order[k][1] + "_" + order[k][0], block.sceneObject.name);
                Assert.AreEqual(16, MeshOf(block).vertexCount, "four tiles of four vertices");
            }
        }
    }

    // Triangle 0 of a tile as built, for a raw value.
    int[] FirstTriangle(plkTileMap map, int raw, out Vector3[] vertices)
    {
        map.layers[0].PutRawTile(0, 0, raw);
        map.Rebuild();
        Mesh mesh = MeshOf(map.layers[0].BlockAt(0, 0));
        vertices = mesh.vertices;
        int[] t = mesh.GetTriangles(0);
        return new[] { t[0], t[1], t[2] };
    }

    [Test]
    public void OneFlipTurnsTheWindingAndTwoKeepIt()
    {
        plkSpriteDefinition offCentre = Defs.Quad("wedge", -0.5f, -0.5f, 0f, 0.5f);
        plkTileMap map = NewMap(Tiles(offCentre), NewSettings(1), 2, 2, 2);
        var cases = new[] {
            new { raw = 0, first = new[] { 0, 3, 1 }, lowerLeft = new Vector2(-0.5f, -0.5f) },
            new { raw = TileOps.FlipX, first = new[] { 0, 3, 2 }, lowerLeft = new Vector2(0.5f, -0.5f) },
            new { raw = TileOps.FlipY, first = new[] { 0, 3, 2 }, lowerLeft = new Vector2(-0.5f, 0.5f) },
            new { raw = TileOps.FlipX | TileOps.FlipY, first = new[] { 0, 3, 1 },
                  lowerLeft = new Vector2(0.5f, 0.5f) },
            new { raw = TileOps.Rotate90, first = new[] { 0, 3, 1 }, lowerLeft = new Vector2(-0.5f, 0.5f) },
        };
        foreach (var c in cases)
        {
            Vector3[] v;
            Assert.AreEqual(c.first, FirstTriangle(map, c.raw, out v), "raw " + c.raw);
            Assert.AreEqual(c.lowerLeft, new Vector2(v[0].x, v[0].y), "raw " + c.raw);
        }
    }

    [Test]
    public void PrefabTilesAreDrawnOnlyWhileAuthoring()
    {
        plkTileMapSettings settings = NewSettings(1);
        settings.prefabByTile = new[] { null, Make("Tree") };
        plkTileMap map = NewMap(Tiles(Tile("grass"), Tile("tree")), settings, 2, 2, 2);
        map.PutTile(0, 0, 0, 0);
        map.PutTile(1, 0, 0, 1);
        map.Rebuild();
        TileBlock block = map.layers[0].BlockAt(0, 0);
        Assert.AreEqual(4, MeshOf(block).vertexCount);
        Assert.AreEqual(1, map.PlacedPrefabCount);
        map.authoringMode = true;
        map.Rebuild(plkTileMap.RebuildEverything);
        Assert.AreEqual(8, MeshOf(block).vertexCount);
    }

    [Test]
    public void TrimmedBlocksLoseTheirObjectsOutsideAuthoring()
    {
        plkTileMap map = NewMap(Tiles(Tile("a")), NewSettings(1), 4, 2, 2);
        map.PutTile(0, 0, 0, 0);
        map.Rebuild();
        TileBlock block = map.layers[0].BlockAt(0, 0);
        GameObject made = block.sceneObject;
        map.EraseTile(0, 0, 0);
        map.Rebuild();
        Assert.AreEqual(made, block.sceneObject, "erased cells stay allocated");
        Assert.AreEqual(0, MeshOf(block).vertexCount);

        map.layers[0].TrimAll();
        map.authoringMode = true;
        map.Rebuild();
        Assert.IsNotNull(block.sceneObject, "kept while authoring");
        Assert.IsNotNull(map.layers[0].BlockAt(1, 0).sceneObject, "even unwritten ones");
        map.authoringMode = false;
        map.Rebuild();
        Assert.IsNull(block.sceneObject);
        Assert.IsFalse(block.HasSceneObjects());
    }

    [Test]
    public void TintsBlendAcrossTilesAndATintWriteRebuildsItsBlock()
    {
        plkTileMap map = NewMap(Tiles(Tile("a")), NewSettings(1), 4, 4, 2);
        map.PutTile(0, 0, 0, 0);
        map.PutTile(3, 3, 0, 0);
        map.Rebuild();
        TileBlock block = map.layers[0].BlockAt(0, 0);
        Assert.AreEqual(Color.White, MeshOf(block).colors[0], "no tints: white");
        map.tints.PutTint(1, 1, Color.Red);
        map.Rebuild();
        Color[] colors = MeshOf(block).colors;
        Assert.AreEqual(Color.White, colors[0]);
        Assert.AreEqual(Color.Red, colors[3], "the upper right corner");
        Assert.AreEqual(Color.White, MeshOf(map.layers[0].BlockAt(1, 1)).colors[3], "an untinted block");

        Assert.AreEqual(Color.Red, map.TintAtWorld(map.TileToWorld(1, 1)));
        Color centre = map.TintAtWorld(new Vector3(0f, 0f, 0f));
        Assert.AreEqual(0.75f, centre.g, 1e-5f, "the centre of cell (0, 0) averages its corners");
        Assert.AreEqual(1f, centre.r, 1e-5f);
    }

    [Test]
    public void TwoMaterialsGiveTwoSubMeshesInMaterialOrder()
    {
        plkSpriteCollectionData tiles = Tiles(Tile("a"), Tile("b"));
        Material second = NewMaterial();
        tiles.materials = new[] { tiles.materials[0], second };
        tiles.definitions[0].material = second;
        plkTileMap map = NewMap(tiles, NewSettings(1), 2, 2, 2);
        map.PutTile(0, 0, 0, 0);
        map.PutTile(1, 0, 0, 1);
        map.PutTile(0, 1, 0, 0);
        map.Rebuild();
        TileBlock block = map.layers[0].BlockAt(0, 0);
        Assert.AreEqual(2, MeshOf(block).subMeshCount);
        Assert.AreEqual(6, MeshOf(block).GetTriangles(0).Length, "sprite b, material 0");
        Assert.AreEqual(12, MeshOf(block).GetTriangles(1).Length);
        Assert.AreEqual(new[] { tiles.materials[0], second },
                        block.sceneObject.GetComponent<MeshRenderer>().sharedMaterials);
    }

    [Test]
    public void AMaterialIndexPastTheCollectionIsReportedAndSkipped()
    {
        plkSpriteCollectionData tiles = Tiles(Tile("a"), Tile("b"));
        tiles.materialIndicesResolved = true;
        tiles.definitions[1].materialIndex = 4;
        plkTileMap map = NewMap(tiles, NewSettings(1), 2, 2, 2);
        map.PutTile(0, 0, 0, 0);
        map.PutTile(1, 0, 0, 1);
        map.Rebuild();
        Assert.AreEqual(4, MeshOf(map.layers[0].BlockAt(0, 0)).vertexCount);
        Assert.AreEqual(1, log.Count(LogRecorder.ErrorType, "its tiles are not drawn"));
    }

    [Test]
    public void MapsSharingSettingsKeepTheirOwnPrefabTables()
    {
        plkTileMapSettings settings = NewSettings(1);
        GameObject tree = Make("Tree");
        settings.prefabByTile = new[] { null, null, tree };
        plkTileMap small = NewMap(Tiles(Tile("a")), settings, 2, 2, 2);
        small.Rebuild();
        Assert.AreEqual(3, settings.prefabByTile.Length);
        Assert.AreEqual(1, small.prefabByTile.Length);
        plkTileMap big = NewMap(Tiles(Tile("a"), Tile("b"), Tile("c")), settings, 2, 2, 2);
        big.Rebuild();
        Assert.AreEqual(tree, big.PrefabOfTile(2));
    }

    [Test]
    public void NothingIsBuiltWithoutSettingsOrCollection()
    {
        plkTileMap map = NewMap(Tiles(Tile("a")), NewSettings(1), 2, 2, 2);
        map.PutTile(0, 0, 0, 0);
        map.settings = null;
        map.Rebuild(plkTileMap.RebuildEverything);
        Assert.IsNull(map.chunkRoot);
        Assert.IsTrue(map.layers[0].BlockAt(0, 0).changed);
    }

    [Test]
    public void SceneOpsSkipWhatIsAlreadyDoneOrGone()
    {
        GameObject target = Make("Target");
        plkSceneOps.SetActive(target, false);
        Assert.IsFalse(target.activeSelf);
        plkSceneOps.SetActive(target, false);
        plkSceneOps.SetActive(target, true);
        Assert.IsTrue(target.activeSelf);
        GameObject gone = new GameObject("Gone");
        Object.DestroyImmediate(gone);
        plkSceneOps.DestroyImmediate(gone);
        plkSceneOps.DestroyImmediate(null);
        plkSceneOps.BeginGroup("paint");
        Assert.AreEqual("paint", plkSceneOps.GroupLabel);
        plkSceneOps.EndGroup();
        Assert.IsTrue(plkSceneOps.Recording);
        Assert.AreEqual("", plkSceneOps.GroupLabel);
    }
}
}
