using NUnit.Framework;
using plkRuntime.TileMap;
using VornaEngine;

namespace Toolkit2DTests
{
// Tile prefabs placed, named, kept through builds and parked through full ones; tile and tint
// queries at world positions for both shapes.
[TestFixture]
public class TileMapPrefabTests : TileMapFixture
{
    GameObject m_Tree;

    plkTileMap TreeMap(int w, int h, int b)
    {
        plkTileMapSettings settings = NewSettings(1);
        m_Tree = Make("Tree");
        settings.prefabByTile = new GameObject[5];
        settings.prefabByTile[4] = m_Tree;
        return NewMap(Tiles(Tile("t0"), Tile("t1"), Tile("t2"), Tile("t3"), Tile("t4")), settings, w, h, b);
    }

    static int ChildCount(TileBlock block)
    {
        return block.sceneObject.transform.childCount;
    }

    [Test]
    public void InstancesAreNamedInVisitingOrderAndKeptThroughFullBuilds()
    {
        plkTileMap map = TreeMap(4, 4, 4);
        map.PutTile(2, 0, 0, 4);
        map.PutTile(0, 1, 0, 4);
        map.PutTile(1, 1, 0, 4);
        map.Rebuild();
        Assert.AreEqual(3, map.PlacedPrefabCount);
        GameObject first = map.FindPlacedPrefab(2, 0, 0);
        Assert.AreEqual("Tree 1", first.name);
        Assert.AreEqual("Tree 3", map.FindPlacedPrefab(1, 1, 0).name);
        Assert.AreEqual(new Vector3(1f, 1f, 0f), map.FindPlacedPrefab(1, 1, 0).transform.localPosition);
        TileBlock block = map.layers[0].BlockAt(0, 0);
        Assert.AreEqual(block.sceneObject.transform, first.transform.parent);

        map.Rebuild(plkTileMap.RebuildEverything);
        Assert.AreEqual(3, map.PlacedPrefabCount);
        Assert.AreEqual(first, map.FindPlacedPrefab(2, 0, 0), "reused");
        Assert.AreEqual("Tree 1", first.name);
        Assert.AreEqual(block.sceneObject.transform, first.transform.parent, "moved back from the holder");
        Assert.AreEqual(3, ChildCount(block));
        Assert.IsNotNull(map.prefabHolder);
    }

    [Test]
    public void AnIncrementalBuildAfterAFullOneKeepsOneInstancePerCell()
    {
        plkTileMap map = TreeMap(8, 4, 4);
        map.PutTile(0, 0, 0, 4);
        map.PutTile(5, 0, 0, 4);
        map.Rebuild(plkTileMap.RebuildEverything);
        map.PutTile(1, 0, 0, 1);
        map.Rebuild();
        Assert.AreEqual(2, map.PlacedPrefabCount, "the other block's record stays");
        map.PutTile(6, 0, 0, 1);
        map.Rebuild();
        TileBlock right = map.layers[0].BlockAt(1, 0);
        Assert.AreEqual(1, ChildCount(right));
        Assert.AreEqual(2, map.PlacedPrefabCount);
        map.Rebuild(plkTileMap.RebuildEverything);
        Assert.AreEqual(1, ChildCount(right));
        Assert.AreEqual(1, ChildCount(map.layers[0].BlockAt(0, 0)));
    }

    [Test]
    public void AnErasedPrefabTileLeavesItsInstanceUntilTheNextFullBuild()
    {
        plkTileMap map = TreeMap(4, 4, 4);
        map.PutTile(0, 0, 0, 4);
        map.Rebuild();
        GameObject tree = map.FindPlacedPrefab(0, 0, 0);
        map.EraseTile(0, 0, 0);
        map.Rebuild();
        Assert.AreEqual(0, map.PlacedPrefabCount);
        Assert.IsTrue(tree != null, "still under its block");
        map.Rebuild(plkTileMap.RebuildEverything);
        Assert.IsTrue(tree == null);
    }

    [Test]
    public void APrefabOffsetIsKeptWhenTheTileAsksForIt()
    {
        plkTileMap map = TreeMap(4, 4, 4);
        m_Tree.transform.position = new Vector3(0f, 1f, 0f);
        map.settings.ResizeTileProperties(5)[4].keepPrefabOffset = true;
        map.PutTile(2, 2, 0, 4);
        map.Rebuild();
        Assert.AreEqual(new Vector3(2f, 3f, 0f), map.FindPlacedPrefab(2, 2, 0).transform.localPosition);
        Assert.AreEqual(map.settings.tileProperties[4], map.PropertiesOfTile(4));
    }

    [Test]
    public void LeavingAuthoringBuildsEverythingAndDropsTheHolder()
    {
        plkTileMap map = TreeMap(4, 4, 4);
        map.PutTile(0, 0, 0, 4);
        map.authoringMode = true;
        map.Rebuild();
        Assert.AreEqual(0, map.PlacedPrefabCount);
        map.LeaveAuthoringMode();
        Assert.IsFalse(map.AuthoringMode);
        Assert.AreEqual(1, map.PlacedPrefabCount);
        Assert.IsTrue(map.prefabHolder == null);
    }

    plkTileMap Staggered(Vector3 cellSize)
    {
        plkTileMapSettings settings = NewSettings(1);
        settings.shape = plkTileShape.StaggeredIsometric;
        settings.cellSize = cellSize;
        settings.cellOrigin = Vector3.Zero;
        return NewMap(Tiles(Tile("d")), settings, 8, 8, 4);
    }

    [Test]
    public void StaggeredPicksFollowTheDiamondsOfAnyProportion()
    {
        var cases = new[] {
            new { size = new Vector3(4f, 1f, 1f), p = new Vector3(2f, 1f, 0f), x = 0, y = 0, inside = true },
            new { size = new Vector3(4f, 1f, 1f), p = new Vector3(3.6f, 1.9f, 0f), x = 0, y = 1,
                  inside = true },
            new { size = new Vector3(4f, 1f, 1f), p = new Vector3(0.4f, 1.9f, 0f), x = -1, y = 1,
                  inside = false },
            // 1:1 diamonds: a point just inside the upper-right edge of tile (0, 0).
            new { size = new Vector3(2f, 1f, 1f), p = new Vector3(1.4f, 1.5f, 0f), x = 0, y = 0,
                  inside = true },
            new { size = new Vector3(2f, 1f, 1f), p = new Vector3(1.6f, 1.6f, 0f), x = 0, y = 1,
                  inside = true },
        };
        foreach (var c in cases)
        {
            plkTileMap map = Staggered(c.size);
            int x, y;
            Assert.AreEqual(c.inside, map.WorldToTile(c.p, out x, out y), c.p.ToString());
            Assert.AreEqual(new[] { c.x, c.y }, new[] { x, y }, c.p.ToString() + " in " + c.size);
        }
    }

    [Test]
    public void TileCoordinatesAndWorldPositionsMeet()
    {
        plkTileMap map = Staggered(new Vector3(4f, 1f, 1f));
        map.transform.position = new Vector3(10f, 0f, 0f);
        Vector3 a = map.TileToWorld(0, 0), b = map.TileToWorld(0, 1);
        Assert.AreEqual(new Vector3(10f, 0f, 0f), a);
        Assert.AreEqual(new Vector3(12f, 1f, 0f), b, "half a cell right, one row up");
        map.PutTile(3, 2, 0, 0);
        Assert.AreEqual(0, map.TileAtWorld(map.TileToWorld(3, 2) + new Vector3(2f, 1f, 0f), 0));
        Assert.AreEqual(-1, map.TileAtWorld(map.TileToWorld(3, 2), 1), "a bad layer");
        Assert.AreEqual(-1, map.TileAtWorld(new Vector3(-50f, 0f, 0f), 0), "outside");
        float fx, fy;
        map.settings.cellSize = new Vector3(0f, 1f, 1f);
        Assert.IsFalse(map.WorldToTileFraction(Vector3.Zero, out fx, out fy));
        map.settings.shape = plkTileShape.Rectangular;
        map.settings.cellSize = new Vector3(2f, 2f, 1f);
        Assert.IsTrue(map.WorldToTileFraction(new Vector3(13f, 5f, 0f), out fx, out fy));
        Assert.AreEqual(1.5f, fx);
        Assert.AreEqual(2.5f, fy);
    }
}
}
