using System.Collections.Generic;
using NUnit.Framework;
using VornaEngine;

namespace Toolkit2DTests
{
// Static batches: record order by render queue, sub-mesh runs, parents, the upgrade of stored
// data, text records and the merged colliders.
[TestFixture]
public class StaticBatchTests : SpriteFixture
{
    const string kShader = @"Shader ""Tests/Sprite"" {
    Properties { _MainTex (""Base"", 2D) = ""white"" {} }
    SubShader { Pass { Lighting Off SetTexture [_MainTex] { Combine texture * primary } } }
}";

    Material NewMaterial(int queue)
    {
        Material material = Keep(new Material(kShader));
        material.renderQueue = queue;
        return material;
    }

    // Quads S0.. of 10 x 10, sprite i drawing with materials[i].
    plkSpriteCollectionData WithMaterials(params Material[] materials)
    {
        plkSpriteCollectionData collection = Quads(materials.Length);
        collection.materials = materials;
        for (int i = 0; i < materials.Length; i++)
        {
            collection.definitions[i].material = materials[i];
            collection.definitions[i].materialIndex = i;
        }
        return collection;
    }

    plkStaticBatch NewBatch()
    {
        return Make("Batch").AddComponent<plkStaticBatch>();
    }

    static plkBatchedSprite Record(string name, plkSpriteCollectionData collection, int id, float x)
    {
        plkBatchedSprite record = new plkBatchedSprite();
        record.name = name;
        record.collection = collection;
        record.spriteId = id;
        record.position = new Vector3(x, 0f, 0f);
        record.batchMatrix = Matrix4x4.TRS(record.position, Quaternion.Identity, Vector3.One);
        return record;
    }

    static plkBatchedSprite EmptyRecord(string name)
    {
        plkBatchedSprite record = new plkBatchedSprite();
        record.name = name;
        record.kind = plkBatchedSprite.Kind.Empty;
        return record;
    }

    static string Names(plkStaticBatch batch)
    {
        List<string> names = new List<string>();
        foreach (plkBatchedSprite record in batch.records)
            names.Add(record.name);
        return string.Join(",", names.ToArray());
    }

    [Test]
    public void RecordsSortByQueueAndRunsOfOneMaterialShareASubMesh()
    {
        Material x = NewMaterial(3000), y = NewMaterial(2000), z = NewMaterial(2000);
        plkSpriteCollectionData sprites = WithMaterials(x, y, z);
        var cases = new[] {
            new { records = new[] { Record("A", sprites, 0, 0f), Record("B", sprites, 1, 20f),
                                    EmptyRecord("C"), Record("D", sprites, 1, 40f) },
                  order = "B,D,A,C", materials = new[] { y, x }, firstRun = 12 },
            new { records = new[] { Record("B", sprites, 1, 0f), Record("E", sprites, 2, 20f),
                                    Record("F", sprites, 1, 40f) },
                  order = "B,E,F", materials = new[] { y, z, y }, firstRun = 6 },
        };
        foreach (var c in cases)
        {
            plkStaticBatch batch = NewBatch();
            batch.records = c.records;
            batch.Build();
            Assert.AreEqual(c.order, Names(batch));
            Assert.AreEqual(c.materials, batch.GetComponent<MeshRenderer>().sharedMaterials, c.order);
            Assert.AreEqual(c.materials.Length, batch.mesh.subMeshCount, c.order);
            Assert.AreEqual(c.firstRun, batch.mesh.GetTriangles(0).Length, c.order);
        }
    }

    [Test]
    public void ParentIndicesFollowTheirRecordsThroughTheSort()
    {
        Material x = NewMaterial(3000), y = NewMaterial(2000);
        plkSpriteCollectionData sprites = WithMaterials(x, y);
        plkStaticBatch batch = NewBatch();
        plkBatchedSprite child = Record("child", sprites, 0, 0f);
        child.parentIndex = 2;
        batch.records = new[] { child, Record("other", sprites, 0, 0f), Record("parent", sprites, 1, 0f) };
        batch.Build();
        Assert.AreEqual("parent,child,other", Names(batch));
        Assert.AreEqual(0, batch.records[1].parentIndex);
    }

    [Test]
    public void StoredDataOfVersionTwoIsUpgraded()
    {
        plkSpriteCollectionData legacy = Quads(2);
        plkStaticBatch batch = NewBatch();
        plkBatchedSprite gone = Record("gone", null, -1, 0f);
        plkBatchedSprite moved = Record("moved", null, 1, 0f);
        moved.position = new Vector3(5f, 6f, 7f);
        moved.batchMatrix = Matrix4x4.Identity;
        batch.records = new[] { gone, moved };
        batch.legacyCollection = legacy;
        batch.version = 2;
        batch.scale = Vector3.Zero;
        Assert.IsTrue(batch.UsesSpriteCollection(legacy));
        batch.Build();
        Assert.AreEqual(3, batch.version);
        Assert.AreEqual(Vector3.One, batch.scale);
        Assert.IsNull(batch.legacyCollection);
        Assert.IsFalse(batch.UsesSpriteCollection(legacy));
        Assert.AreEqual("moved,gone", Names(batch));
        Assert.AreEqual(plkBatchedSprite.Kind.Plain, moved.kind);
        Assert.AreEqual(plkBatchedSprite.Kind.Empty, gone.kind);
        Assert.AreEqual(legacy, moved.collection);
        Assert.AreEqual(new Vector3(5f, 6f, 7f), moved.batchMatrix.MultiplyPoint(Vector3.Zero));
        Assert.AreEqual(new Vector3(5f, 6f, 7f), batch.mesh.vertices[0]);
        Assert.IsFalse(batch.UpgradeData(), "once");
    }

    [Test]
    public void VersionsBeforeTwoLoseTheirParents()
    {
        plkStaticBatch batch = NewBatch();
        plkBatchedSprite a = Record("a", Quads(1), 0, 0f), b = Record("b", a.collection, 0, 0f);
        b.parentIndex = 0;
        batch.records = new[] { a, b };
        batch.version = 1;
        batch.Build();
        Assert.AreEqual(-1, b.parentIndex);
    }

    plkBatchedSprite TextRecord(plkStaticBatch batch, plkFontData font, bool packed)
    {
        font.channelPacked = packed;
        plkTextMeshData text = new plkTextMeshData();
        text.dataVersion = 1;
        text.capacity = 4;
        text.font = font;
        text.color = Color.Red;
        text.color2 = new Color(0f, 0f, 1f, 1f);
        text.twoColorGradient = true;
        batch.textSettings = new[] { text };
        plkBatchedSprite record = new plkBatchedSprite();
        record.name = "label";
        record.kind = plkBatchedSprite.Kind.Text;
        record.textIndex = 0;
        record.wrappedText = "AB";
        return record;
    }

    [Test]
    public void TextRecordsDrawWithTheirFontsMaterialAndGradient()
    {
        Material atlas = NewMaterial(3000);
        plkFontData font = Fonts.Plain(Make("Font"));
        font.atlasMaterial = atlas;
        plkStaticBatch batch = NewBatch();
        batch.records = new[] { TextRecord(batch, font, false) };
        batch.Build();
        Assert.AreEqual(new[] { atlas }, batch.GetComponent<MeshRenderer>().sharedMaterials,
                        "on the first build");
        Color32[] colors = batch.mesh.colors32;
        Assert.AreEqual(16, colors.Length);
        Assert.AreEqual(new Color32(255, 0, 0, 255), colors[0]);
        Assert.AreEqual(new Color32(255, 0, 0, 255), colors[1]);
        Assert.AreEqual(new Color32(0, 0, 255, 255), colors[2]);
        Assert.AreEqual(new Color32(0, 0, 255, 255), colors[3]);

        batch.records = new[] { TextRecord(batch, font, true) };
        batch.Build();
        // A packed font's colours select its channel; they are kept as the builder wrote them.
        colors = batch.mesh.colors32;
        Assert.AreEqual(colors[0], colors[2], "no gradient");
        Assert.AreNotEqual(new Color32(255, 0, 0, 255), colors[0], "no tint");
    }

    [Test]
    public void BadRecordsAreSkippedWithoutFailing()
    {
        plkSpriteCollectionData sprites = Quads(1);
        plkStaticBatch batch = NewBatch();
        plkBatchedSprite noText = new plkBatchedSprite();
        noText.kind = plkBatchedSprite.Kind.Text;
        noText.textIndex = 3;
        // The first drawn record has no material (the quads have none).
        batch.records = new[] { Record("bare", sprites, 0, 0f), noText, Record("past", sprites, 9, 0f) };
        batch.Build();
        Assert.AreEqual(4, batch.mesh.vertexCount);
        Assert.AreEqual(1, batch.mesh.subMeshCount);
        Assert.AreEqual(6, batch.mesh.GetTriangles(0).Length);
        Assert.AreEqual(1, log.Count(LogRecorder.ErrorType, "no text settings at 3"));
    }

    [Test]
    public void FlattenAndScaleApplyToEveryVertex()
    {
        plkStaticBatch batch = NewBatch();
        plkBatchedSprite a = Record("a", Quads(1), 0, 0f);
        a.batchMatrix = Matrix4x4.TRS(new Vector3(1f, 0f, 5f), Quaternion.Identity, Vector3.One);
        a.geometryScale = new Vector3(2f, 1f, 1f);
        batch.records = new[] { a };
        batch.scale = new Vector3(1f, 3f, 1f);
        batch.SetFlag(plkStaticBatch.Flags.FlattenZ, true);
        Vector3[] v = batch.mesh.vertices;
        Assert.AreEqual(new Vector3(1f, 0f, 0f), v[0]);
        Assert.AreEqual(new Vector3(21f, 30f, 0f), v[3]);
    }

    [Test]
    public void SizedRecordsBuildAtTheirSizes()
    {
        plkStaticBatch batch = NewBatch();
        plkBatchedSprite border = Record("border", Quads(1), 0, 0f);
        border.kind = plkBatchedSprite.Kind.Sliced;
        border.dimensions = new Vector2(30f, 30f);
        border.bottomLeft = new Vector2(0.2f, 0.2f);
        border.topRight = new Vector2(0.2f, 0.2f);
        border.SetFlag(plkBatchedSprite.Flags.BorderOnly, true);
        batch.records = new[] { border };
        batch.Build();
        Assert.AreEqual(16, batch.mesh.vertexCount);
        Assert.AreEqual(48, batch.mesh.GetTriangles(0).Length);
    }

    static plkSpriteDefinition Box(string name, plkPhysicsKind physics)
    {
        return Defs.WithBox(Defs.Quad(name, 0f, 0f, 10f, 10f), physics, new Vector3(5f, 5f, 0f),
                            new Vector3(5f, 5f, 1f));
    }

    [Test]
    public void CollidersMergeIntoOneMeshAndGoWhenSwitchedOff()
    {
        plkSpriteCollectionData sprites = Collection(Box("box", plkPhysicsKind.Physics3D));
        plkStaticBatch batch = NewBatch();
        plkBatchedSprite sliced = Record("sliced", sprites, 0, 20f);
        sliced.kind = plkBatchedSprite.Kind.Sliced;
        sliced.dimensions = new Vector2(10f, 10f);
        sliced.SetFlag(plkBatchedSprite.Flags.WithBoxCollider, true);
        batch.records = new[] { Record("a", sprites, 0, 0f), sliced, Record("text", null, 0, 0f) };
        batch.records[2].kind = plkBatchedSprite.Kind.Text;
        batch.Build();
        MeshCollider collider = batch.GetComponent<MeshCollider>();
        Assert.IsNotNull(collider);
        Assert.AreEqual(batch.collisionMesh, collider.sharedMesh);
        Assert.AreEqual(16, batch.collisionMesh.vertexCount);
        Assert.AreEqual(72, batch.collisionMesh.triangles.Length);

        batch.SetFlag(plkStaticBatch.Flags.BuildColliders, false);
        Assert.IsNull(batch.GetComponent<MeshCollider>());
        Assert.AreEqual(0, batch.GetComponents<EdgeCollider2D>().Length);
    }

    [Test]
    public void OneTwoDimensionalRecordTurnsTheBatchToEdgeColliders()
    {
        plkSpriteDefinition outlined = Defs.WithShape(Defs.Quad("outlined", 0f, 0f, 10f, 10f),
                                                      plkPhysicsKind.Physics2D, plkColliderShape.Mesh);
        outlined.outlines2D = new[] { Defs.Path(0, 0, 1, 0, 1, 1), Defs.Path(2, 2, 3, 2, 3, 3) };
        outlined.edgePaths2D = new[] { Defs.Path(5, 5, 6, 6) };
        plkSpriteCollectionData sprites = Collection(Box("box", plkPhysicsKind.Physics3D), outlined);
        plkStaticBatch batch = NewBatch();
        batch.records = new[] { Record("box", sprites, 0, 0f), Record("outlined", sprites, 1, 100f) };
        batch.Build();
        Assert.IsNull(batch.GetComponent<MeshCollider>());
        EdgeCollider2D[] edges = batch.GetComponents<EdgeCollider2D>();
        Assert.AreEqual(4, edges.Length);
        Assert.AreEqual(5, Native.EdgePoints(edges[0]).Length, "the box, closed");
        Assert.AreEqual(new[] { new Vector2(105f, 5f), new Vector2(106f, 6f) }, Native.EdgePoints(edges[1]),
                        "the open path");
        Assert.AreEqual(4, Native.EdgePoints(edges[2]).Length);
        Assert.AreEqual(Native.EdgePoints(edges[2])[0], Native.EdgePoints(edges[2])[3],
                        "closed on its first point");
    }

    [Test]
    public void ABatchOfOnlyEmptyRecordsDrawsNothingAndLosesItsColliders()
    {
        plkStaticBatch batch = NewBatch();
        batch.records = new[] { Record("a", Collection(Box("box", plkPhysicsKind.Physics3D)), 0, 0f) };
        batch.Build();
        Assert.IsNotNull(batch.GetComponent<MeshCollider>());
        batch.records = new[] { EmptyRecord("x"), EmptyRecord("y") };
        batch.Build();
        Assert.AreEqual(0, batch.mesh.vertexCount);
        Assert.AreEqual(0, batch.GetComponent<MeshRenderer>().sharedMaterials.Length);
        Assert.IsNull(batch.GetComponent<MeshCollider>());
    }
}
}
