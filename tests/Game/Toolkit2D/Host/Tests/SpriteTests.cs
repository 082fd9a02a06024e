using NUnit.Framework;
using VornaEngine;

namespace Toolkit2DTests
{
// The base sprite's setters and the plain sprite's mesh.
[TestFixture]
public class SpriteTests : SpriteFixture
{
    RecordingSprite Recorded(plkSpriteCollectionData collection, int id)
    {
        RecordingSprite sprite = AddSprite<RecordingSprite>(collection, id);
        sprite.calls.Clear();
        sprite.CountSpriteChanges();
        return sprite;
    }

    [Test]
    public void EverySpriteKindBringsAMeshFilterAndRenderer()
    {
        foreach (System.Type kind in new[] { typeof(plkSprite), typeof(plkAnimatedSprite),
                                             typeof(plkSizedSprite), typeof(plkDimensionedSprite),
                                             typeof(plkTilingSprite) })
        {
            GameObject bare = Make(kind.Name);
            Assert.IsNotNull(bare.AddComponent(kind), kind.Name);
            Assert.IsNotNull(bare.GetComponent<MeshFilter>(), kind.Name);
            Assert.IsNotNull(bare.GetComponent<MeshRenderer>(), kind.Name);
            Assert.IsNotNull(bare.GetComponent<MeshFilter>().sharedMesh,
                             kind.Name + " gave the filter its mesh");
        }
        Assert.AreEqual(0, log.Count(LogRecorder.ErrorType), log.All);
    }

    [TestCase(3, 1000, 9)]
    [TestCase(3, -5, 0)]
    [TestCase(0, 9, 9)]
    public void SpriteIdsAreClampedToTheCollection(int from, int to, int expected)
    {
        RecordingSprite sprite = Recorded(Quads(10), from);
        sprite.spriteId = to;
        Assert.AreEqual(expected, sprite.spriteId);
    }

    [Test]
    public void TheSameIdAgainRebuildsNothing()
    {
        RecordingSprite sprite = Recorded(Quads(4), 2);
        sprite.spriteId = 2;
        CollectionAssert.IsEmpty(sprite.calls);
        Assert.AreEqual(0, sprite.spriteChangedCount);
    }

    [Test]
    public void ASpriteOfTheSameLayoutOnlyRewritesItsVertices()
    {
        plkSpriteDefinition custom = Defs.Quad("custom", 0f, 0f, 10f, 10f);
        custom.customGeometry = true;
        plkSpriteDefinition six = Defs.Quad("six", 0f, 0f, 10f, 10f);
        six.positions =
            new[] { Vector3.Zero, Vector3.Right, Vector3.Up, Vector3.One, Vector3.Right, Vector3.Up };
        six.uvs = new Vector2[6];
        RecordingSprite sprite = Recorded(
            Collection(Defs.Quad("a", 0f, 0f, 10f, 10f), Defs.Quad("b", 0f, 0f, 20f, 5f), custom, six), 0);
        sprite.spriteId = 1;
        Assert.AreEqual(new[] { "UpdateVertices", "UpdateMaterial", "UpdateCollider" },
                        sprite.calls.ToArray());
        Assert.AreEqual(new Vector3(20f, 5f, 0f), sprite.mesh.vertices[3]);
        sprite.calls.Clear();
        sprite.spriteId = 2;
        Assert.AreEqual(new[] { "UpdateGeometry", "UpdateMaterial", "UpdateCollider" },
                        sprite.calls.ToArray(), "the complex-geometry flag changed");
        sprite.calls.Clear();
        sprite.spriteId = 3;
        Assert.AreEqual("UpdateGeometry", sprite.calls[0], "the vertex count changed");
        Assert.AreEqual(6, sprite.mesh.vertexCount);
        Assert.AreEqual(3, sprite.spriteChangedCount);
    }

    // Frame changes give the mesh only what differs; whatever was spared, the mesh ends as a sprite
    // built afresh on that frame would be, with the layer and scale of the moment.
    [Test]
    public void FrameChangesLeaveTheMeshAsAFreshBuildWould()
    {
        plkSpriteDefinition left = Defs.Quad("left", 0f, 0f, 10f, 10f);
        plkSpriteDefinition right =
            Defs.Turned(Defs.Quad("right", 0f, 0f, 10f, 10f), Vector2.Zero, Vector2.One);
        plkSpriteDefinition wide = Defs.Quad("wide", -5f, 0f, 15f, 4f);
        plkSpriteCollectionData sprites = Collection(left, right, wide);
        plkSprite sprite = AddSprite<plkSprite>(sprites, 0);
        // Each step: the id, then the render layer and the scale set before it.
        var steps = new[] { new { id = 1, layer = 0, scale = Vector3.One },
                            new { id = 0, layer = 2, scale = Vector3.One },
                            new { id = 1, layer = 2, scale = new Vector3(2f, -1f, 1f) },
                            new { id = 2, layer = 2, scale = new Vector3(2f, -1f, 1f) },
                            new { id = 0, layer = 2, scale = new Vector3(2f, -1f, 1f) },
                            new { id = 1, layer = 0, scale = Vector3.One } };
        foreach (var step in steps)
        {
            sprite.renderLayer = step.layer;
            sprite.scale = step.scale;
            sprite.spriteId = step.id;
            plkSprite fresh = AddSprite<plkSprite>(sprites, step.id);
            fresh.renderLayer = step.layer;
            fresh.scale = step.scale;
            fresh.ForceBuild();
            string context = "id " + step.id + ", layer " + step.layer + ", scale " + step.scale;
            Assert.AreEqual(fresh.mesh.vertices, sprite.mesh.vertices, context);
            Assert.AreEqual(fresh.mesh.uv, sprite.mesh.uv, context);
            Assert.AreEqual(fresh.mesh.bounds.center, sprite.mesh.bounds.center, context);
            Assert.AreEqual(fresh.mesh.bounds.extents, sprite.mesh.bounds.extents, context);
            Bounds trimmed = plkBaseSprite.AdjustedMeshBounds(sprite.GetTrimmedBounds(), step.layer);
            Assert.AreEqual(trimmed.center, sprite.mesh.bounds.center, context);
            Assert.AreEqual(trimmed.extents, sprite.mesh.bounds.extents, context);
        }
    }

    [Test]
    public void AWakeUpWithAStoredIdPastTheCollectionBuildsTheFirstSprite()
    {
        GameObject asleep = Make("asleep");
        asleep.SetActive(false);
        RecordingSprite sprite = asleep.AddComponent<RecordingSprite>();
        sprite.collection = Quads(5);
        sprite.StoredSpriteId = 12;
        asleep.SetActive(true);
        Assert.AreEqual(0, sprite.spriteId);
        Assert.AreEqual(4, sprite.mesh.vertexCount);
    }

    [Test]
    public void AColourChangeBelowTheToleranceIsIgnored()
    {
        RecordingSprite sprite = Recorded(Quads(1), 0);
        sprite.color = new Color(1f, 1f, 0.999999f, 1f);
        CollectionAssert.IsEmpty(sprite.calls);
        sprite.color = new Color(1f, 0.5f, 1f, 1f);
        Assert.AreEqual(new[] { "UpdateColors" }, sprite.calls.ToArray());
        Assert.AreEqual(0, sprite.spriteChangedCount, "colours raise no sprite change");
        Assert.AreEqual(new Color32(255, 127, 255, 255), sprite.mesh.colors32[2]);
    }

    [TestCase(false, 255, 127)]
    [TestCase(true, 127, 63)]
    public void PremultipliedCollectionsHalveTheChannelsOfHalfAlpha(bool premultiply, int red, int green)
    {
        plkSpriteCollectionData collection = Quads(1);
        collection.premultiplyColors = premultiply;
        plkSprite sprite = AddSprite<plkSprite>(collection, 0);
        sprite.color = new Color(1f, 0.5f, 0f, 0.5f);
        Assert.AreEqual(new Color32((byte)red, (byte)green, 0, 127), sprite.mesh.colors32[0]);
    }

    [TestCase(2f, 3f, true, -2f, 3f)]
    [TestCase(-2f, 3f, false, 2f, 3f)]
    [TestCase(2f, 3f, false, 2f, 3f)]
    public void FlipsTurnTheSignOfTheScale(float x, float y, bool flip, float expectedX, float expectedY)
    {
        plkSprite sprite = AddSprite<plkSprite>(Quads(1), 0);
        sprite.scale = new Vector3(x, y, 1f);
        sprite.FlipX = flip;
        Assert.AreEqual(new Vector3(expectedX, expectedY, 1f), sprite.scale);
        Assert.AreEqual(flip, sprite.FlipX);
        sprite.FlipY = true;
        Assert.AreEqual(-expectedY, sprite.scale.y);
        sprite.scale = new Vector3(0f, 1f, 1f);
        Assert.IsFalse(sprite.FlipX, "a zero scale is no flip");
        Assert.AreEqual(new Vector3(-10f * 0f, 10f, 0f), sprite.mesh.vertices[3]);
    }

    [Test]
    public void RenderLayersPullTheMeshBoundsTowardTheCamera()
    {
        Bounds adjusted =
            plkBaseSprite.AdjustedMeshBounds(new Bounds(new Vector3(1f, 2f, 3f), Vector3.One), 3);
        Assert.AreEqual(new Vector3(1f, 2f, -0.03f), adjusted.center);
        Assert.AreEqual(new Vector3(0.5f, 0.5f, 0.5f), adjusted.extents);
    }

    [Test]
    public void AMissingNameAnswersZeroWithOneWarningWhileSetSpriteRefusesIt()
    {
        plkSprite sprite = AddSprite<plkSprite>(Quads(3), 2);
        Assert.AreEqual(1, sprite.GetSpriteIdByName("S1"));
        Assert.AreEqual(0, sprite.GetSpriteIdByName("Missing"));
        Assert.AreEqual(0, sprite.GetSpriteIdByName("Missing"));
        Assert.AreEqual(1, log.Count(LogRecorder.WarningType, "no sprite named 'Missing'"), log.All);
        Assert.IsFalse(sprite.SetSprite("Missing"));
        Assert.AreEqual(2, sprite.spriteId);
        Assert.AreEqual(1, log.Count(LogRecorder.ErrorType, "'Missing'"), log.All);
        Assert.IsTrue(sprite.SetSprite("S0"));
        Assert.AreEqual(0, sprite.spriteId);

        Native.SetDebugBuild(false);
        Assert.AreEqual(0, sprite.GetSpriteIdByName("Other"));
        Assert.AreEqual(0, log.Count(LogRecorder.WarningType, "'Other'"), "release builds stay quiet");
    }

    [Test]
    public void AddingASpriteByAMissingNameAddsNothing()
    {
        GameObject target = Make("target");
        Assert.IsNull(plkSprite.AddComponent(target, Quads(2), "Nope"));
        Assert.IsNull(target.GetComponent<plkSprite>());
        Assert.AreEqual(1, log.Count(LogRecorder.ErrorType, "'Nope'"), log.All);
        Assert.AreEqual(1, log.Count(LogRecorder.ErrorType, "'Test sprites'"), "the collection is named");
        Assert.AreEqual(1, plkSprite.AddComponent(target, Quads(2), "S1").spriteId);
    }

    [Test]
    public void ASmallerCollectionBringsTheSpriteIdInsideIt()
    {
        plkSprite sprite = AddSprite<plkSprite>(Quads(10), 7);
        sprite.Collection = Quads(3);
        Assert.AreEqual(2, sprite.spriteId);
        sprite.color = Color.Red;
        sprite.scale = new Vector3(2f, 2f, 1f);
        Assert.AreEqual(new Vector3(20f, 20f, 0f), sprite.mesh.vertices[3]);
        Assert.AreEqual(0, log.Count(LogRecorder.ErrorType), log.All);
    }

    [Test]
    public void NormalBuffersFollowTheDefinition()
    {
        plkSpriteDefinition lit = Defs.Quad("lit", 0f, 0f, 10f, 10f);
        lit.normals = new[] { Vector3.Back, Vector3.Back, Vector3.Back, Vector3.Back };
        plkSprite sprite = AddSprite<plkSprite>(Collection(Defs.Quad("plain", 0f, 0f, 10f, 10f), lit), 0);
        Assert.AreEqual(0, sprite.meshNormals.Length);
        sprite.spriteId = 1;
        Assert.AreEqual(4, sprite.meshNormals.Length, "the vertex path reallocated it");
        Assert.AreEqual(Vector3.Back, sprite.mesh.normals[2]);
    }

    [Test]
    public void ASpriteChangeRaisesItsEventForScalesIdsAndBuilds()
    {
        RecordingSprite sprite = Recorded(Quads(2), 0);
        sprite.scale = new Vector3(2f, 1f, 1f);
        sprite.FlipX = true;
        sprite.spriteId = 1;
        sprite.ForceBuild();
        sprite.color = Color.Green;
        Assert.AreEqual(4, sprite.spriteChangedCount);
    }

    // Resizing by the untrimmed rectangle's corners changes the scale and moves the object.
    [TestCase(0f, 0f, 0f, 0f, 1f, 1f, 0f, 0f)]
    [TestCase(0f, 0f, 10f, 0f, 2f, 1f, 0f, 0f)]
    [TestCase(-10f, 0f, 0f, 0f, 2f, 1f, -10f, 0f)]
    [TestCase(0f, 0f, -9.95f, 0f, 1f, 1f, 0f, 0f)]
    public void ReshapingAPlainSpriteMovesItsCorners(float minX, float minY, float maxX, float maxY,
                                                     float scaleX, float scaleY, float x, float y)
    {
        plkSprite sprite = AddSprite<plkSprite>(Quads(1), 0);
        sprite.ReshapeBounds(new Vector3(minX, minY, 0f), new Vector3(maxX, maxY, 0f));
        Assert.AreEqual(new Vector3(scaleX, scaleY, 1f), sprite.scale);
        Assert.AreEqual(new Vector3(x, y, 0f), sprite.transform.position);
    }

    [Test]
    public void DefinitionsMadeInCodeWithoutArraysStillBuild()
    {
        plkSpriteDefinition bare = Defs.Quad("bare", 0f, 0f, 10f, 10f);
        bare.normals = null;
        bare.tangents = null;
        bare.fullBounds = new Vector3[1];
        bare.colliderPoints = null;
        foreach (System.Type kind in new[] { typeof(plkSprite), typeof(plkSizedSprite),
                                             typeof(plkDimensionedSprite), typeof(plkTilingSprite) })
        {
            plkBaseSprite sprite = (plkBaseSprite)Make(kind.Name).AddComponent(kind);
            sprite.SetSprite(Collection(Defs.Quad("quad", 0f, 0f, 10f, 10f), bare), 1);
            sprite.scale = new Vector3(2f, 1f, 1f);
            sprite.ReshapeBounds(Vector3.Zero, new Vector3(1f, 0f, 0f));
        }
        Assert.AreEqual(0, log.Count(LogRecorder.ErrorType), log.All);
    }
}
}
