using System.Collections.Generic;
using NUnit.Framework;
using plkRuntime.TileMap;
using VornaEngine;

namespace Toolkit2DTests
{
// Tile map colliders: welded 3D meshes without the faces neighbours share, 2D outlines without
// shared sides, chained into polylines.
[TestFixture]
public class TileMapColliderTests : TileMapFixture
{
    plkTileMap BoxesAt(plkPhysicsKind physics, params int[] xy)
    {
        plkTileMap map = NewMap(Tiles(BoxTile("wall", physics)), NewSettings(1), 4, 4, 4);
        for (int i = 0; i < xy.Length; i += 2)
            map.PutTile(xy[i], xy[i + 1], 0, 0);
        map.Rebuild();
        return map;
    }

    [Test]
    public void NeighbouringBoxesShareNoFaceIn3D()
    {
        TileBlock block = BoxesAt(plkPhysicsKind.Physics3D, 0, 0, 1, 0).layers[0].BlockAt(0, 0);
        Assert.IsNotNull(block.volumeCollider);
        Mesh mesh = block.volumeCollider.sharedMesh;
        Assert.AreEqual(block.colliderMesh, mesh);
        Assert.AreEqual(12, mesh.vertexCount, "the shared corners welded");
        Assert.AreEqual(12 * 3, mesh.triangles.Length, "two sides of two triangles gone");
    }

    [Test]
    public void NeighbouringBoxesShareNoSideIn2D()
    {
        TileBlock block = BoxesAt(plkPhysicsKind.Physics2D, 0, 0, 1, 0).layers[0].BlockAt(0, 0);
        Assert.IsNull(block.volumeCollider);
        Assert.AreEqual(1, block.outlineColliders.Count);
        EdgeCollider2D[] found = block.sceneObject.GetComponents<EdgeCollider2D>();
        Assert.AreEqual(1, found.Length);
        foreach (Vector2 p in Native.EdgePoints(found[0]))
            Assert.AreNotEqual(0.5f, p.x, "no edge between the tiles, and the straight joints dropped");
    }

    // Each build gives the block's colliders the layer's material of their kind.
    [Test]
    public void TheLayersPhysicsMaterialsGoToTheBlocksColliders()
    {
        PhysicMaterial volume = Keep(Native.MakePhysicMaterial());
        PhysicsMaterial2D outline = Keep(Native.MakePhysicsMaterial2D());
        foreach (plkPhysicsKind physics in new[] { plkPhysicsKind.Physics3D, plkPhysicsKind.Physics2D })
        {
            plkTileMapSettings settings = NewSettings(1);
            settings.layerSettings[0].collisionMaterial = volume;
            settings.layerSettings[0].collisionMaterial2D = outline;
            plkTileMap map = NewMap(Tiles(BoxTile("wall", physics)), settings, 4, 4, 4);
            map.PutTile(0, 0, 0, 0);
            map.Rebuild();
            TileBlock block = map.layers[0].BlockAt(0, 0);
            if (physics == plkPhysicsKind.Physics3D)
            {
                Assert.AreEqual(volume, Native.ColliderMaterial(block.volumeCollider));
                settings.layerSettings[0].collisionMaterial = null;
                map.PutTile(1, 0, 0, 0);
                map.Rebuild();
                Assert.IsNull(Native.ColliderMaterial(block.volumeCollider), "the next build takes the layer's");
            }
            else
            {
                Assert.AreEqual(1, block.outlineColliders.Count);
                Assert.AreEqual(outline, block.outlineColliders[0].sharedMaterial);
            }
        }
    }

    [Test]
    public void ASmallerShapeLeavesOnlyItsColliders()
    {
        plkTileMap map = BoxesAt(plkPhysicsKind.Physics2D, 0, 0, 2, 0, 0, 2);
        TileBlock block = map.layers[0].BlockAt(0, 0);
        Assert.AreEqual(3, block.sceneObject.GetComponents<EdgeCollider2D>().Length);
        map.EraseTile(2, 0, 0);
        map.EraseTile(0, 2, 0);
        map.Rebuild();
        Assert.AreEqual(1, block.sceneObject.GetComponents<EdgeCollider2D>().Length);
        map.EraseTile(0, 0, 0);
        map.Rebuild();
        Assert.AreEqual(0, block.sceneObject.GetComponents<EdgeCollider2D>().Length);
    }

    [Test]
    public void WeldingMergesPointsWithinTheTolerance()
    {
        var cases = new[] {
            new { b = new Vector3(0.009f, -0.009f, 0.005f), kept = 1 },
            new { b = new Vector3(0f, 0.011f, 0f), kept = 2 },
        };
        foreach (var c in cases)
        {
            int[] triangles = { 0, 1, 1 };
            Vector3[] kept = VolumeColliderBuilder.WeldVertices(new[] { Vector3.Zero, c.b }, ref triangles);
            Assert.AreEqual(c.kept, kept.Length, c.b.ToString());
            Vector2[] points = { new Vector2(c.b.x, c.b.y), Vector2.Zero };
            int[] edges = { 0, 1 };
            Assert.AreEqual(c.kept, OutlineColliderBuilder.WeldPoints(points, ref edges).Length);
        }
    }

    [Test]
    public void SharedEntriesGoInPairsAndKeepTheirDirection()
    {
        Assert.AreEqual(new[] { 3, 4 }, OutlineColliderBuilder.RemoveSharedEdges(new[] { 1, 2, 3, 4, 2, 1 }));
        Assert.AreEqual(new[] { 2, 1 }, OutlineColliderBuilder.RemoveSharedEdges(new[] { 2, 1, 5, 6, 6, 5 }));
        Assert.AreEqual(new[] { 1, 2 }, OutlineColliderBuilder.RemoveSharedEdges(new[] { 1, 2, 1, 2, 1, 2 }),
                        "three equal edges leave one");
        Assert.AreEqual(new int[0], VolumeColliderBuilder.RemoveSharedFaces(new[] { 0, 1, 2, 2, 1, 0 }));
    }

    [Test]
    public void ChainsFollowTheEdgesAndDropStraightJoints()
    {
        Vector2[] square = { new Vector2(0, 0), new Vector2(1, 0), new Vector2(2, 0), new Vector2(2, 1),
                             new Vector2(0, 1) };
        int[] edges = { 0, 1, 1, 2, 2, 3, 3, 4, 4, 0 };
        List<Vector2[]> lines = OutlineColliderBuilder.ChainEdges(square, edges);
        Assert.AreEqual(1, lines.Count);
        Assert.AreEqual(new[] { square[0], square[2], square[3], square[4], square[0] }, lines[0]);

        // Starting in the middle of a run: the chain never grows backwards.
        int[] rotated = { 1, 2, 2, 3, 3, 4, 4, 0, 0, 1 };
        lines = OutlineColliderBuilder.ChainEdges(square, rotated);
        Assert.AreEqual(1, lines.Count);
        Assert.AreEqual(6, lines[0].Length, "the straight joint at its start stays");
    }

    [Test]
    public void MirroredBoxesUseTheMirroredTables()
    {
        int[] plain = OutlineColliderBuilder.BoxEdges(false), mirrored = OutlineColliderBuilder.BoxEdges(true);
        Assert.AreEqual(8, plain.Length);
        Assert.AreEqual(new[] { 0, 3 }, new[] { mirrored[0], mirrored[1] });
        Assert.AreEqual(24, VolumeColliderBuilder.BoxSides.Length);

        plkTileMap map = NewMap(Tiles(BoxTile("wall", plkPhysicsKind.Physics2D)), NewSettings(1), 2, 2, 2);
        map.layers[0].PutRawTile(0, 0, 0 | TileOps.FlipX);
        map.Rebuild();
        Vector2[] points = Native.EdgePoints(map.layers[0].BlockAt(0, 0).outlineColliders[0]);
        // Mirrored corners walked backwards: still anticlockwise.
        double area = 0;
        for (int i = 0; i + 1 < points.Length; i++)
            area += (double)points[i].x * points[i + 1].y - (double)points[i + 1].x * points[i].y;
        Assert.Greater(area, 0.0);
    }

    [Test]
    public void PrefabTilesAndAuthoringBuildNoColliders()
    {
        plkTileMapSettings settings = NewSettings(1);
        settings.prefabByTile = new[] { Make("Crate") };
        plkTileMap map = NewMap(Tiles(BoxTile("crate", plkPhysicsKind.Physics3D)), settings, 2, 2, 2);
        map.PutTile(0, 0, 0, 0);
        map.Rebuild();
        TileBlock block = map.layers[0].BlockAt(0, 0);
        Assert.IsNull(block.volumeCollider);

        settings.prefabByTile = new GameObject[0];
        map.Rebuild(plkTileMap.RebuildEverything);
        Assert.IsNotNull(block.volumeCollider);
        map.authoringMode = true;
        map.Rebuild();
        Assert.IsNull(block.volumeCollider, "stripped while authoring");
        Assert.IsNull(block.sceneObject.GetComponent<MeshCollider>());
    }
}
}
