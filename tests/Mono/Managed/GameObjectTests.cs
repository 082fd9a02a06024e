using System;
using System.Collections.Generic;
using NUnit.Framework;

namespace VornaEngine.Tests
{
[TestFixture]
public class GameObjectTests
{
    readonly List<GameObject> made = new List<GameObject>();

    GameObject Make(string name, GameObject parent)
    {
        GameObject gameObject = new GameObject(name);
        made.Add(gameObject);
        if (parent != null)
            ObjectTestCalls.SetParent(gameObject, parent);
        return gameObject;
    }

    [SetUp]
    public void HaveTheDelayedCallStage()
    {
        ObjectTestCalls.RunDelayedCalls();
    }

    [TearDown]
    public void DestroyWhatWasMade()
    {
        for (int i = made.Count - 1; i >= 0; --i)
            Object.DestroyImmediate(made[i]);
        made.Clear();
    }

    [Test]
    public void ComponentQueriesOnTheGameObjectItself()
    {
        GameObject gameObject = Make("Q", null);
        Transform transform = gameObject.transform;
        Assert.IsNotNull(transform);
        Assert.IsTrue(gameObject.GetComponent(typeof(Transform)) == transform);
        Assert.IsTrue(gameObject.GetComponent(typeof(Component)) == transform);
        Assert.IsTrue(gameObject.GetComponent<Transform>() == transform);
        Assert.IsTrue(gameObject.GetComponent("Transform") == transform);
        Assert.IsTrue(gameObject.GetComponent("Component") == transform);
        Assert.IsNull(gameObject.GetComponent(""));
        Assert.IsNull(gameObject.GetComponent("NoSuchComponent"));
        Assert.IsNull(gameObject.GetComponent(typeof(MonoBehaviour)));

        Component[] all = gameObject.GetComponents(typeof(Component));
        Assert.AreEqual(typeof(Component[]), all.GetType());
        Assert.AreEqual(1, all.Length);
        Transform[] typed = gameObject.GetComponents<Transform>();
        Assert.AreEqual(typeof(Transform[]), typed.GetType());
        Assert.IsTrue(typed[0] == transform);
    }

    [Test]
    public void ComponentQueriesOnAComponent()
    {
        GameObject gameObject = Make("C", null);
        Transform transform = gameObject.transform;
        Assert.IsTrue(transform.gameObject == gameObject);
        Assert.IsTrue(transform.transform == transform);
        Assert.IsTrue(transform.GetComponent<Transform>() == transform);
        Assert.IsTrue(transform.GetComponent(typeof(Component)) == transform);
        Assert.AreEqual(1, transform.GetComponents<Transform>().Length);
    }

    [Test]
    public void NullTypesRaiseArgumentException()
    {
        GameObject gameObject = Make("N", null);
        TestDelegate[] calls = {
            () => gameObject.GetComponent((Type)null),
            () => gameObject.transform.GetComponent((Type)null),
            () => gameObject.GetComponents(null),
        };
        foreach (TestDelegate call in calls)
            Assert.AreEqual("Type cannot be null.", Assert.Throws<ArgumentException>(call).Message);
    }

    // Root (active) > Hidden (inactive) > Leaf (active itself), and Root > Sibling.
    [Test]
    public void HierarchySearchesFollowTheFlags()
    {
        GameObject root = Make("Root", null);
        GameObject hidden = Make("Hidden", root);
        GameObject leaf = Make("Leaf", hidden);
        GameObject sibling = Make("Sibling", root);
        hidden.SetActive(false);

        var cases = new[] {
            new { Found = root.GetComponentsRecursive(typeof(Transform)), Expected = new[] { root, sibling } },
            new { Found = root.GetComponentsRecursive(typeof(Transform), true),
                  Expected = new[] { root, hidden, leaf, sibling } },
            new { Found = leaf.GetComponentsUpwards(typeof(Transform)), Expected = new[] { root } },
            new { Found = leaf.GetComponentsUpwards(typeof(Transform), true), Expected = new[] { leaf, hidden, root } },
            new { Found = (Component[])hidden.GetComponentsRecursive<Transform>(true), Expected = new[] { hidden, leaf } },
            new { Found = (Component[])sibling.GetComponentsUpwards<Transform>(), Expected = new[] { sibling, root } },
            new { Found = hidden.GetComponents(typeof(Transform)), Expected = new[] { hidden } },
        };
        foreach (var c in cases)
        {
            Assert.AreEqual(c.Expected.Length, c.Found.Length);
            for (int i = 0; i < c.Expected.Length; ++i)
                Assert.IsTrue(c.Found[i].gameObject == c.Expected[i], "entry " + i + " of " + c.Expected[0].name);
        }
        Assert.AreEqual(typeof(Transform[]), root.GetComponentsRecursive<Transform>().GetType());
    }

    [Test]
    public void SingleHierarchySearchesSkipInactiveObjects()
    {
        GameObject root = Make("Root", null);
        GameObject hidden = Make("Hidden", root);
        Make("Leaf", hidden);
        hidden.SetActive(false);

        Assert.IsTrue(root.GetComponentRecursive(typeof(Transform)) == root.transform);
        // The inactive object contributes nothing, and neither do its children while it is inactive.
        Assert.IsNull(hidden.GetComponentRecursive(typeof(Transform)));
        Assert.IsTrue(hidden.GetComponentUpwards(typeof(Transform)) == root.transform);
        Assert.IsTrue(hidden.transform.GetComponentRecursive<Transform>() == null);
    }

    [Test]
    public void ActiveStateOfAGameObjectAndItsChildren()
    {
        GameObject parent = Make("P", null);
        GameObject child = Make("C", parent);
        Assert.IsTrue(parent.activeSelf && parent.activeInHierarchy && parent.active);

        parent.SetActive(false);
        Assert.IsFalse(parent.activeSelf);
        Assert.IsFalse(parent.activeInHierarchy);
        Assert.IsTrue(child.activeSelf);
        Assert.IsFalse(child.activeInHierarchy);
        Assert.IsFalse(child.active);

        parent.active = true;
        Assert.IsTrue(child.activeInHierarchy);

        parent.SetActiveRecursively(false);
        Assert.IsFalse(child.activeSelf);
        parent.SetActive(true);
        Assert.IsFalse(child.activeInHierarchy);
    }

    [Test]
    public void TagsByName()
    {
        GameObject gameObject = Make("T", null);
        Assert.AreEqual("Untagged", gameObject.tag);
        gameObject.tag = "Player";
        Assert.AreEqual("Player", gameObject.tag);
        Assert.AreEqual("Player", gameObject.transform.tag);
        Assert.IsTrue(gameObject.CompareTag("Player"));
        Assert.IsFalse(gameObject.transform.CompareTag("Respawn"));

        Assert.IsTrue(GameObject.FindGameObjectWithTag("Player") == gameObject);
        Assert.IsTrue(GameObject.FindByTag("Player") == gameObject);
        GameObject[] players = GameObject.FindGameObjectsWithTag("Player");
        Assert.AreEqual(typeof(GameObject[]), players.GetType());
        Assert.AreEqual(1, players.Length);
        Assert.IsNull(GameObject.FindGameObjectWithTag("Untagged"));
        Assert.AreEqual(0, GameObject.FindGameObjectsWithTag("Untagged").Length);

        gameObject.SetActive(false);
        Assert.IsNull(GameObject.FindGameObjectWithTag("Player"));
    }

    [Test]
    public void UndefinedTagsRaiseVornaException()
    {
        GameObject gameObject = Make("U", null);
        GameObject gone = Make("Gone", null);
        Object.DestroyImmediate(gone);
        TestDelegate[] calls = {
            () => gameObject.tag = "Nope",
            () => gameObject.CompareTag("Nope"),
            () => gone.CompareTag("Nope"),
            () => GameObject.FindGameObjectWithTag("Nope"),
            () => GameObject.FindGameObjectsWithTag("Nope"),
        };
        foreach (TestDelegate call in calls)
            Assert.AreEqual("Tag: Nope is not defined!", Assert.Throws<VornaException>(call).Message);
        Assert.AreEqual("Untagged", gameObject.tag);
    }

    [Test]
    public void LayersOutsideTheRangeAreRefused()
    {
        GameObject gameObject = Make("L", null);
        gameObject.layer = 4;
        ObjectTestCalls.BeginLogCapture();
        gameObject.layer = 32;
        gameObject.layer = -1;
        string log = ObjectTestCalls.EndLogCapture();
        Assert.AreEqual(4, gameObject.layer);
        StringAssert.Contains("A game object can only be in one layer. The layer needs to be in the range [0...31]", log);
        Assert.IsFalse(gameObject.isStatic);
        gameObject.isStatic = true;
        Assert.IsFalse(gameObject.isStatic);
        Assert.IsFalse(gameObject.isStaticBatchable);
    }

    [Test]
    public void FindByPathFromTheRoots()
    {
        GameObject root = Make("FindRoot", null);
        GameObject child = Make("FindChild", root);
        Assert.IsTrue(GameObject.Find("FindRoot") == root);
        Assert.IsTrue(GameObject.Find("FindRoot/FindChild") == child);
        Assert.IsTrue(GameObject.Find("/FindRoot") == root);
        Assert.IsNull(GameObject.Find("/FindChild"));
        Assert.IsNull(GameObject.Find("Nowhere"));
        Assert.IsNull(GameObject.Find(""));
        root.SetActive(false);
        Assert.IsNull(GameObject.Find("FindRoot"));
    }

    [Test]
    public void RefusedAdditionsLogAndAnswerNull()
    {
        GameObject gameObject = Make("A", null);
        ObjectTestCalls.BeginLogCapture();
        Assert.IsNull(gameObject.AddComponent("NoSuchComponent"));
        Assert.IsNull(gameObject.AddComponent(typeof(Transform)));
        Assert.IsNull(gameObject.AddComponent(typeof(string)));
        Assert.IsNull(gameObject.AddComponent((Type)null));
        string log = ObjectTestCalls.EndLogCapture();
        StringAssert.Contains("Can't add component because class 'NoSuchComponent' doesn't exist!", log);
        Assert.AreEqual(1, gameObject.GetComponents(typeof(Component)).Length);
        Assert.Throws<NullReferenceException>(() => new GameObject("NoList", null));
    }

    // The engine's primitive services: each shape with its collider and the default material.
    [Test]
    public void PrimitivesHaveTheirColliderAndTheDefaultMaterial()
    {
        GameObject capsule = GameObject.CreatePrimitive(PrimitiveType.Capsule);
        made.Add(capsule);
        GameObject cube = GameObject.CreatePrimitive(PrimitiveType.Cube);
        made.Add(cube);
        Assert.AreEqual(2f, capsule.GetComponent<CapsuleCollider>().height);
        Assert.IsNotNull(cube.GetComponent<BoxCollider>());
        Material material = capsule.GetComponent<MeshRenderer>().sharedMaterial;
        Assert.IsNotNull(material);
        Assert.AreEqual(material, cube.GetComponent<MeshRenderer>().sharedMaterial);
    }

    [Test]
    public void PrimitivesOfUnknownKindAreNull()
    {
        Assert.IsNull(GameObject.CreatePrimitive((PrimitiveType)6));
        Assert.IsNull(GameObject.CreatePrimitive((PrimitiveType)(-1)));
    }

    [Test]
    public void StopAnimationOnlyLogs()
    {
        GameObject gameObject = Make("S", null);
        ObjectTestCalls.BeginLogCapture();
        gameObject.StopAnimation();
        StringAssert.Contains("gameObject.StopAnimation(); is not supported anymore. Use animation.Stop();",
                              ObjectTestCalls.EndLogCapture());
    }
}
}
