using System.Collections.Generic;
using NUnit.Framework;

namespace VornaEngine.Tests
{
[TestFixture]
public class RendererTests
{
    readonly List<GameObject> made = new List<GameObject>();

    T Make<T>(string name)
        where T : Component
    {
        GameObject gameObject = new GameObject(name);
        made.Add(gameObject);
        return gameObject.AddComponent<T>();
    }

    [TearDown]
    public void DestroyMade()
    {
        foreach (GameObject gameObject in made)
            Object.DestroyImmediate(gameObject);
        made.Clear();
    }

    [Test]
    public void RendererSettingsReachTheNativeRenderer()
    {
        LineRenderer line = Make<LineRenderer>("line");
        Assert.IsTrue(line.enabled);
        line.enabled = false;
        Assert.IsFalse(line.enabled);
        Assert.IsFalse(line.isVisible);
        line.sortingOrder = -3;
        Assert.AreEqual(-3, line.sortingOrder);
        line.sortingLayerName = "No such layer";
        Assert.AreEqual(0, line.sortingLayerID);
        line.lightmapIndex = -1;
        Assert.AreEqual(-1, line.lightmapIndex);
        line.castShadows = false;
        Assert.IsFalse(line.castShadows);
    }

    [TestCase(70000, 4464)]
    [TestCase(-32768, -32768)]
    [TestCase(32767, 32767)]
    public void SortingOrdersKeepTheirLow16Bits(int set, int expected)
    {
        LineRenderer line = Make<LineRenderer>("line");
        line.sortingOrder = set;
        Assert.AreEqual(expected, line.sortingOrder);
    }

    [Test]
    public void LinePointsSetTheBounds()
    {
        LineRenderer line = Make<LineRenderer>("line");
        Assert.IsTrue(line.useWorldSpace);
        line.SetVertexCount(3);
        line.SetPosition(0, new Vector3(0, 0, 0));
        line.SetPosition(2, new Vector3(4, 2, 0));
        line.SetWidth(1, 2);
        line.SetColors(new Color(1, 0, 0, 1), new Color(0, 0, 1, 1));
        Bounds bounds = line.bounds;
        Assert.AreEqual(2f, bounds.center.x, 1e-5f);
        Assert.AreEqual(1f, bounds.center.y, 1e-5f);
    }

    [Test]
    public void TrailTimeAndSkinnedSettings()
    {
        TrailRenderer trail = Make<TrailRenderer>("trail");
        Assert.AreEqual(5f, trail.time);
        trail.time = 1.5f;
        Assert.AreEqual(1.5f, trail.time);

        SkinnedMeshRenderer skinned = Make<SkinnedMeshRenderer>("skinned");
        Assert.IsNull(skinned.rootBone);
        skinned.rootBone = trail.transform;
        Assert.AreSame(trail.transform, skinned.rootBone);
        skinned.rootBone = null;
        Assert.IsNull(skinned.rootBone);
        skinned.quality = SkinQuality.Bone2;
        Assert.AreEqual(SkinQuality.Bone2, skinned.quality);
        skinned.updateWhenOffscreen = true;
        Assert.IsTrue(skinned.updateWhenOffscreen);
        skinned.updateWhenOffscreen = false;
        skinned.localBounds = new Bounds(new Vector3(1, 2, 3), new Vector3(2, 2, 2));
        Assert.AreEqual(2f, skinned.localBounds.center.y);
        skinned.SetCompatibilityFlag = false;
        Assert.IsTrue(skinned.GetCompatibilityFlag);
        // No mesh: no channels, so no weight is kept.
        Assert.AreEqual(0f, skinned.GetBlendShapeWeight(0));

        skinned.bones = new Transform[] { trail.transform, null };
        Transform[] bones = skinned.bones;
        Assert.AreEqual(2, bones.Length);
        Assert.AreSame(trail.transform, bones[0]);
        Assert.IsNull(bones[1]);
        skinned.bones = null;
        Assert.AreEqual(0, skinned.bones.Length);

        Assert.IsNull(skinned.sharedMesh);
        Mesh mesh = new Mesh();
        skinned.sharedMesh = mesh;
        Assert.AreSame(mesh, skinned.sharedMesh);
        Assert.Throws<System.NullReferenceException>(() => skinned.BakeMesh(null));
        skinned.sharedMesh = null;
        Object.DestroyImmediate(mesh);
    }
}
}
