using System.Collections.Generic;
using NUnit.Framework;
using VornaEngine;

namespace Toolkit2DTests
{
// The colliders a definition asks of its sprite, 3D and 2D, sized by the sprite's scale.
[TestFixture]
public class ColliderTests : SpriteFixture
{
    static plkSpriteDefinition Box3D(string name)
    {
        return Defs.WithBox(Defs.Quad(name, 0f, 0f, 10f, 10f), plkPhysicsKind.Physics3D,
                            new Vector3(1f, 2f, 0f), new Vector3(3f, 4f, 0.1f));
    }

    [Test]
    public void ABoxDefinitionGetsABoxColliderSizedByTheScale()
    {
        plkSprite sprite = AddSprite<plkSprite>(Collection(Box3D("box")), 0);
        BoxCollider box = sprite.GetComponent<BoxCollider>();
        Assert.IsNotNull(box);
        Assert.AreEqual(new Vector3(1f, 2f, 0f), box.center);
        Assert.AreEqual(new Vector3(6f, 8f, 0.2f), box.size);
        sprite.scale = new Vector3(-2f, 1f, 1f);
        Assert.AreEqual(new Vector3(-2f, 2f, 0f), box.center);
        Assert.AreEqual(new Vector3(-12f, 8f, 0.2f), box.size, "signs kept");
    }

    [Test]
    public void ADefinitionWithoutACollidersParksTheBoxOutOfTheWay()
    {
        plkSpriteDefinition none = Defs.WithShape(Defs.Quad("none", 0f, 0f, 1f, 1f), plkPhysicsKind.Physics3D,
                                                  plkColliderShape.NoCollider);
        plkSprite sprite = AddSprite<plkSprite>(Collection(Box3D("box"), none), 0);
        sprite.spriteId = 1;
        BoxCollider box = sprite.GetComponent<BoxCollider>();
        Assert.AreEqual(new Vector3(0f, 0f, -100000f), box.center);
        Assert.AreEqual(Vector3.Zero, box.size);
    }

    [Test]
    public void AMeshDefinitionGetsAMeshColliderMirroredWithTheScale()
    {
        plkSpriteDefinition mesh = Defs.WithShape(Defs.Quad("mesh", 0f, 0f, 10f, 10f),
                                                  plkPhysicsKind.Physics3D, plkColliderShape.Mesh);
        mesh.colliderPoints =
            new[] { new Vector3(0f, 0f, 0f), new Vector3(4f, 0f, 0f), new Vector3(0f, 4f, 0f) };
        mesh.colliderTriangles = new[] { 0, 1, 2 };
        mesh.colliderTrianglesMirrored = new[] { 0, 2, 1 };
        mesh.smoothSphereCollisions = true;
        GameObject holder = Make("mesh");
        holder.transform.localScale = Vector3.One;
        plkSprite sprite = plkSprite.AddComponent(holder, Collection(mesh), 0);
        MeshCollider collider = sprite.GetComponent<MeshCollider>();
        Assert.IsNotNull(collider);
        Assert.IsFalse(collider.convex);
        Assert.IsTrue(collider.smoothSphereCollisions);
        Assert.AreEqual(new[] { 0, 1, 2 }, collider.sharedMesh.triangles);

        // Collider vertices are taken when the collider is made, so a mirrored sprite is built anew.
        sprite.scale = new Vector3(-1f, 2f, 1f);
        sprite.ForceBuild();
        Assert.AreEqual(new[] { 0, 2, 1 }, collider.sharedMesh.triangles);
        Assert.AreEqual(new Vector3(0f, 8f, 0f), collider.sharedMesh.vertices[2]);
        Assert.AreEqual(new Vector3(-4f, 0f, 0f), sprite.meshColliderPositions[1]);
    }

    [TestCase(plkPhysicsKind.Physics3D)]
    [TestCase(plkPhysicsKind.Physics2D)]
    public void AnUnknownColliderShapeIsReportedOnce(plkPhysicsKind physics)
    {
        plkSpriteDefinition odd =
            Defs.WithShape(Defs.Quad("odd", 0f, 0f, 1f, 1f), physics, (plkColliderShape)7);
        plkSprite sprite = AddSprite<plkSprite>(Collection(odd), 0);
        Assert.AreEqual(1, log.Count(LogRecorder.ErrorType, "collider shape 7"), log.All);
        Assert.AreEqual(1, log.Count(LogRecorder.ErrorType), log.All);
        Assert.IsNull(sprite.GetComponent<Collider>());
    }

    static plkSpriteDefinition Outlined(int polygons, int edges)
    {
        plkSpriteDefinition definition = Defs.WithShape(Defs.Quad("outlined", 0f, 0f, 10f, 10f),
                                                        plkPhysicsKind.Physics2D, plkColliderShape.Mesh);
        definition.outlines2D = new plkColliderPath2D[polygons];
        for (int i = 0; i < polygons; i++)
            definition.outlines2D[i] = Defs.Path(0f, 0f, 4f + i, 0f, 0f, 4f);
        definition.edgePaths2D = new plkColliderPath2D[edges];
        for (int i = 0; i < edges; i++)
            definition.edgePaths2D[i] = Defs.Path(0f, 0f, 1f, 1f + i);
        return definition;
    }

    static int Enabled<T>(List<T> colliders)
        where T : Collider2D
    {
        int count = 0;
        foreach (T entry in colliders)
            count += entry != null && entry.enabled ? 1 : 0;
        return count;
    }

    // A sprite whose object already has three polygon colliders in its list.
    [TestCase(2, 3, 2)]
    [TestCase(4, 4, 4)]
    [TestCase(0, 3, 0)]
    public void PolygonCollidersAreReusedOnePerOutline(int outlines, int listed, int enabled)
    {
        GameObject holder = Make("outlined");
        plkSprite sprite = holder.AddComponent<plkSprite>();
        for (int i = 0; i < 3; i++)
            sprite.polygonColliders2D.Add(holder.AddComponent<PolygonCollider2D>());
        sprite.SetSprite(Collection(Outlined(outlines, 1)), 0);
        Assert.AreEqual(listed, sprite.polygonColliders2D.Count);
        Assert.AreEqual(enabled, Enabled(sprite.polygonColliders2D));
        Assert.AreEqual(listed, holder.GetComponents<PolygonCollider2D>().Length,
                        "no more colliders than listed");
        Assert.AreEqual(1, Enabled(sprite.edgeColliders2D));
    }

    [Test]
    public void OutlinesAreScaledWithTheSprite()
    {
        plkSprite sprite = AddSprite<plkSprite>(Collection(Outlined(1, 1)), 0);
        // The outline is the triangle (0, 0), (4, 0), (0, 4); doubled in x it reaches (8, 0).
        Vector2 probe = new Vector2(6f, 0.5f);
        Assert.IsNull(Physics2D.OverlapPoint(probe));
        Assert.AreEqual(sprite.polygonColliders2D[0], Physics2D.OverlapPoint(new Vector2(1f, 1f)));
        sprite.scale = new Vector3(2f, 1f, 1f);
        Assert.AreEqual(sprite.polygonColliders2D[0], Physics2D.OverlapPoint(probe));
    }

    [Test]
    public void Switching2DDefinitionsEnablesAndDisablesTheirColliders()
    {
        plkSpriteDefinition box = Defs.WithBox(Defs.Quad("box", 0f, 0f, 10f, 10f), plkPhysicsKind.Physics2D,
                                               new Vector3(5f, 5f, 0f), new Vector3(5f, -3f, 1f));
        plkSpriteDefinition none = Defs.WithShape(Defs.Quad("none", 0f, 0f, 10f, 10f),
                                                  plkPhysicsKind.Physics2D, plkColliderShape.NoCollider);
        plkSpriteDefinition keep = Defs.WithShape(Defs.Quad("keep", 0f, 0f, 10f, 10f),
                                                  plkPhysicsKind.Physics2D, plkColliderShape.KeepExisting);
        plkSprite sprite = AddSprite<plkSprite>(Collection(Outlined(2, 1), box, none, keep), 0);
        Assert.AreEqual(2, Enabled(sprite.polygonColliders2D));
        Assert.IsNull(sprite.GetComponent<BoxCollider2D>());

        sprite.spriteId = 1;
        Assert.AreEqual(0, Enabled(sprite.polygonColliders2D));
        Assert.AreEqual(0, Enabled(sprite.edgeColliders2D));
        BoxCollider2D box2D = sprite.GetComponent<BoxCollider2D>();
        Assert.IsNotNull(box2D, "added when missing");
        Assert.IsTrue(box2D.enabled);
        Assert.AreEqual(new Vector2(5f, 5f), box2D.center);
        Assert.AreEqual(new Vector2(10f, 6f), box2D.size, "sizes of a 2D box are never negative");

        sprite.spriteId = 0;
        Assert.IsFalse(box2D.enabled);
        Assert.AreEqual(2, Enabled(sprite.polygonColliders2D));

        sprite.spriteId = 2;
        Assert.IsFalse(box2D.enabled);
        Assert.AreEqual(0, Enabled(sprite.polygonColliders2D));
        Assert.AreEqual(0, Enabled(sprite.edgeColliders2D));

        sprite.spriteId = 1;
        sprite.spriteId = 3;
        Assert.IsTrue(box2D.enabled, "KeepExisting leaves the colliders as they are");
    }

    [Test]
    public void ASimpleBoxColliderReplacesOneOfTheOtherPhysics()
    {
        GameObject holder = Make("simple");
        holder.AddComponent<BoxCollider2D>();
        plkSizedSprite sprite =
            plkBaseSprite.AddComponent<plkSizedSprite>(holder, Collection(Box3D("box")), 0);
        sprite.CreateSimpleBoxCollider();
        Assert.IsNull(holder.GetComponent<BoxCollider2D>());
        Assert.IsNotNull(sprite.boxCollider);
        Assert.AreEqual(sprite.boxCollider, holder.GetComponent<BoxCollider>());
    }
}
}
