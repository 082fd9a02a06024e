using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.Globalization;
using plkRuntime.TileMap;
using VornaEngine;

// Tile map and static batch builds timed inside the player (headless): a full rebuild of a
// 128 x 128 map of two full layers (131,072 vertices), a one-tile edit (one block of 1,024 cells
// rebuilt), the 3D weld of a block of box tiles and the 2D chaining of a checkerboard block,
// each against a plain loop writing the same vertex arrays into as many meshes; and a batch of
// 500 records built at wake-up, with its merged collider and without. Prints the fastest of several rounds in
// milliseconds, then quits.
public class TileMapBench : MonoBehaviour
{
    const int kSize = 128;
    const int kBlock = 32;
    const int kRounds = 5;
    const string kShader = @"Shader ""Bench/Sprite"" {
    Properties { _MainTex (""Base"", 2D) = ""white"" {} }
    SubShader { Pass { Lighting Off SetTexture [_MainTex] { Combine texture * primary } } }
}";

    Material m_Material;

    void Start()
    {
        m_Material = new Material(kShader);
        plkSpriteCollectionData tiles = MakeCollection();
        plkTileMap map = MakeMap(tiles, false);
        double full = Fastest(() => map.Rebuild(plkTileMap.RebuildEverything));
        int vertices = 0;
        foreach (Layer layer in map.layers)
            foreach (TileBlock block in layer.Blocks)
                vertices += block.renderMesh != null ? block.renderMesh.vertexCount : 0;
        int edits = 0;
        double one = Fastest(() =>
                             {
                                 map.PutTile(40, 40, 0, (edits++) & 1);
                                 map.Rebuild();
                             });
        double plainFull = Fastest(() => PlainBlocks(2 * (kSize / kBlock) * (kSize / kBlock)));
        double plainOne = Fastest(() => PlainBlocks(1));

        plkTileMap walls = MakeMap(tiles, true);
        walls.Rebuild(plkTileMap.RebuildEverything);
        Layer wallLayer = walls.layers[1];
        TileBlock wallBlock = wallLayer.BlockAt(0, 0);
        double weld = Fastest(() => VolumeColliderBuilder.BuildBlock(walls, wallLayer, wallBlock, 0, 0));
        int weldVertices = wallBlock.colliderMesh.vertexCount;

        plkTileMap checker = MakeMap(tiles, true);
        for (int y = 0; y < kBlock; y++)
            for (int x = 0; x < kBlock; x++)
                checker.layers[1].PutRawTile(x, y, ((x + y) & 1) == 0 ? 2 : -1);
        checker.Rebuild(plkTileMap.RebuildEverything);
        Vector2[] points;
        int[] edges;
        Layer checkerLayer = checker.layers[1];
        OutlineColliderBuilder.CollectEdges(checker, checkerLayer, checkerLayer.BlockAt(0, 0), 0, 0,
                                            out points, out edges);
        int edgeCount = edges.Length / 2;
        double chain = Fastest(() =>
                               {
                                   int[] copy = (int[])edges.Clone();
                                   Vector2[] welded = OutlineColliderBuilder.WeldPoints(points, ref copy);
                                   copy = OutlineColliderBuilder.RemoveSharedEdges(copy);
                                   OutlineColliderBuilder.ChainEdges(welded, copy);
                               });
        double plainCollider = Fastest(() => PlainBlocks(1));

        double batch = double.MaxValue, batchRender = double.MaxValue;
        for (int round = 0; round <= kRounds; round++)
        {
            batch = Math.Min(batch, MakeBatch(tiles, true));
            batchRender = Math.Min(batchRender, MakeBatch(tiles, false));
        }

        VornaEngine.Debug.Log(string.Format(
            CultureInfo.InvariantCulture,
            "TileMapBench vertices {0} full_ms {1:F3} plain_full_ms {2:F3} one_ms {3:F3} plain_one_ms {4:F3} " +
                "weld_vertices {5} weld_ms {6:F3} edges {7} chain_ms {8:F3} plain_block_ms {9:F3} batch_ms {10:F3} " +
                "batch_render_ms {11:F3}",
            vertices, full, plainFull, one, plainOne, weldVertices, weld, edgeCount, chain, plainCollider,
            batch, batchRender));
        Application.Quit();
    }

    // Ground and water quads of 0.16 units, and a wall with a box collider.
    plkSpriteCollectionData MakeCollection()
    {
        plkSpriteCollectionData collection =
            new GameObject("Bench tiles").AddComponent<plkSpriteCollectionData>();
        plkSpriteDefinition[] definitions = new plkSpriteDefinition[3];
        for (int i = 0; i < definitions.Length; i++)
        {
            plkSpriteDefinition d = new plkSpriteDefinition();
            d.name = "Tile" + i;
            d.positions = new[] { new Vector3(-0.08f, -0.08f, 0f), new Vector3(0.08f, -0.08f, 0f),
                                  new Vector3(-0.08f, 0.08f, 0f), new Vector3(0.08f, 0.08f, 0f) };
            d.uvs =
                new[] { new Vector2(0f, 0f), new Vector2(1f, 0f), new Vector2(0f, 1f), new Vector2(1f, 1f) };
            d.trimmedBounds = new[] { Vector3.Zero, new Vector3(0.16f, 0.16f, 0f) };
            d.fullBounds = new[] { Vector3.Zero, new Vector3(0.16f, 0.16f, 0f) };
            d.material = m_Material;
            definitions[i] = d;
        }
        definitions[2].colliderShape = plkColliderShape.Box;
        definitions[2].colliderPoints = new[] { Vector3.Zero, new Vector3(0.08f, 0.08f, 0.1f) };
        collection.definitions = definitions;
        collection.materials = new[] { m_Material };
        return collection;
    }

    // Two full layers; with walls the second is all wall tiles and solid.
    plkTileMap MakeMap(plkSpriteCollectionData tiles, bool walls)
    {
        plkTileMapSettings settings = ScriptableObject.CreateInstance<plkTileMapSettings>();
        settings.cellSize = new Vector3(0.16f, 0.16f, 1f);
        settings.cellOrigin = new Vector3(-0.08f, -0.08f, 0f);
        for (int i = 0; i < 2; i++)
        {
            plkTileLayerSettings layer = new plkTileLayerSettings();
            layer.name = "Layer " + i;
            layer.id = i + 1;
            layer.solid = walls && i == 1;
            settings.layerSettings.Add(layer);
        }
        plkTileMap map = new GameObject(walls ? "Walls" : "Map").AddComponent<plkTileMap>();
        map.settings = settings;
        map.spriteCollection = tiles;
        map.SyncLayers();
        for (int y = 0; y < kSize; y++)
            for (int x = 0; x < kSize; x++)
            {
                map.layers[0].PutRawTile(x, y, (x * 7 + y * 3) % 5 == 0 ? 1 : 0);
                map.layers[1].PutRawTile(x, y, walls ? 2 : ((x + y) & 1) == 0 ? 0 | TileOps.FlipX : 1);
            }
        return map;
    }

    // What the map's build writes for a block, by hand: 1,024 quads of positions, texture
    // coordinates and colours, and their triangles, given to a mesh of its own.
    List<Mesh> m_PlainMeshes = new List<Mesh>();

    void PlainBlocks(int blocks)
    {
        while (m_PlainMeshes.Count < blocks)
            m_PlainMeshes.Add(new Mesh());
        const int cells = kBlock * kBlock;
        for (int b = 0; b < blocks; b++)
        {
            Vector3[] positions = new Vector3[cells * 4];
            Vector2[] uvs = new Vector2[cells * 4];
            Color[] colors = new Color[cells * 4];
            int[] triangles = new int[cells * 6];
            for (int c = 0; c < cells; c++)
            {
                float x = (c % kBlock) * 0.16f, y = (c / kBlock) * 0.16f;
                int v = c * 4, t = c * 6;
                positions[v] = new Vector3(x - 0.08f, y - 0.08f, 0f);
                positions[v + 1] = new Vector3(x + 0.08f, y - 0.08f, 0f);
                positions[v + 2] = new Vector3(x - 0.08f, y + 0.08f, 0f);
                positions[v + 3] = new Vector3(x + 0.08f, y + 0.08f, 0f);
                uvs[v] = new Vector2(0f, 0f);
                uvs[v + 1] = new Vector2(1f, 0f);
                uvs[v + 2] = new Vector2(0f, 1f);
                uvs[v + 3] = new Vector2(1f, 1f);
                for (int k = 0; k < 4; k++)
                    colors[v + k] = Color.White;
                triangles[t] = v;
                triangles[t + 1] = v + 3;
                triangles[t + 2] = v + 1;
                triangles[t + 3] = v + 2;
                triangles[t + 4] = v + 3;
                triangles[t + 5] = v;
            }
            Mesh mesh = m_PlainMeshes[b];
            mesh.Clear();
            mesh.vertices = positions;
            mesh.uv = uvs;
            mesh.colors = colors;
            mesh.triangles = triangles;
            mesh.RecalculateBounds();
        }
    }

    // 500 records: plain and sliced sprites in rows, every tenth one a label; the milliseconds of
    // the build that stored records get when their batch wakes up.
    double MakeBatch(plkSpriteCollectionData tiles, bool colliders)
    {
        GameObject holder = new GameObject("Batch", typeof(MeshFilter), typeof(MeshRenderer));
        plkFontData font = holder.AddComponent<plkFontData>();
        font.glyphs = new plkFontChar[128];
        for (int c = 0; c < 128; c++)
        {
            plkFontChar glyph = new plkFontChar();
            glyph.corner0 = new Vector3(0f, 10f, 0f);
            glyph.corner1 = new Vector3(8f, 0f, 0f);
            glyph.uvCorner1 = new Vector3(1f, 1f, 0f);
            glyph.penAdvance = 10f;
            font.glyphs[c] = glyph;
        }
        font.lineAdvance = 12f;
        font.texelSize = new Vector2(1f, 1f);
        font.dataVersion = 2;
        font.gradientBands = 1;
        font.atlasMaterial = m_Material;
        plkTextMeshData text = new plkTextMeshData();
        text.font = font;
        text.dataVersion = 1;
        text.capacity = 16;
        plkBatchedSprite[] records = new plkBatchedSprite[500];
        for (int i = 0; i < records.Length; i++)
        {
            plkBatchedSprite record = new plkBatchedSprite();
            record.collection = tiles;
            record.spriteId = i % 3;
            record.kind = i % 10 == 9
                              ? plkBatchedSprite.Kind.Text
                              : (i % 3 == 1 ? plkBatchedSprite.Kind.Sliced : plkBatchedSprite.Kind.Plain);
            record.textIndex = 0;
            record.wrappedText = "Label " + i;
            record.dimensions = new Vector2(32f, 16f);
            record.batchMatrix = Matrix4x4.TRS(new Vector3((i % 25) * 0.2f, (i / 25) * 0.2f, 0f),
                                               Quaternion.Identity, Vector3.One);
            records[i] = record;
        }
        plkStaticBatch batch = holder.AddComponent<plkStaticBatch>();
        batch.textSettings = new[] { text };
        batch.records = records;
        batch.flags = colliders ? (int)plkStaticBatch.Flags.BuildColliders : 0;
        Stopwatch watch = Stopwatch.StartNew();
        batch.Build();
        double ms = watch.Elapsed.TotalMilliseconds;
        DestroyImmediate(holder);
        return ms;
    }

    static double Fastest(Action work)
    {
        work();
        double best = double.MaxValue;
        for (int round = 0; round < kRounds; round++)
        {
            Stopwatch watch = Stopwatch.StartNew();
            work();
            best = Math.Min(best, watch.Elapsed.TotalMilliseconds);
        }
        return best;
    }
}
