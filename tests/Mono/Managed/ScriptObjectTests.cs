using System;
using System.Collections.Generic;
using NUnit.Framework;
using ObjectScripts;

namespace VornaEngine.Tests
{
// Objects, components and game objects together with script components.
[TestFixture]
public class ScriptObjectTests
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

    static Watched Watch(GameObject gameObject, string label)
    {
        Watched watched = gameObject.AddComponent<Watched>();
        watched.label = label;
        return watched;
    }

    static string[] TakeTrail()
    {
        string[] entries = Trail.Entries.ToArray();
        Trail.Entries.Clear();
        return entries;
    }

    [SetUp]
    public void ClearTrail()
    {
        // Also makes sure the delayed-call manager exists before anything is destroyed.
        ObjectTestCalls.RunDelayedCalls();
        Trail.Entries.Clear();
    }

    [TearDown]
    public void DestroyWhatWasMade()
    {
        for (int i = made.Count - 1; i >= 0; --i)
            Object.DestroyImmediate(made[i]);
        made.Clear();
    }

    [Test]
    public void DestroyDisablesAtOnceAndDestroysAtTheDelayedCallStage()
    {
        GameObject gameObject = Make("Doomed", null);
        Watched watched = Watch(gameObject, "doomed");
        Object.Destroy(gameObject);
        CollectionAssert.AreEqual(new[] { "OnDisable doomed" }, TakeTrail());
        Assert.IsFalse(watched.enabled);
        Assert.IsFalse(gameObject == null);
        Assert.IsFalse(watched == null);

        ObjectTestCalls.RunDelayedCalls();
        CollectionAssert.AreEqual(new[] { "OnDestroy doomed" }, TakeTrail());
        Assert.IsTrue(gameObject == null);
        Assert.IsTrue(watched == null);
        Assert.AreEqual("null", watched.ToString());
        Assert.Throws<NullReferenceException>(() =>
                                              { bool e = watched.enabled; });
    }

    [Test]
    public void DestroyOfAGameObjectDisablesOnlyItsDirectChildrenAtOnce()
    {
        GameObject root = Make("Root", null);
        GameObject child = Make("Child", root);
        GameObject grandchild = Make("Grandchild", child);
        Watch(root, "root");
        Watched childScript = Watch(child, "child");
        Watched grandchildScript = Watch(grandchild, "grandchild");

        Object.Destroy(root);
        CollectionAssert.AreEquivalent(new[] { "OnDisable root", "OnDisable child" }, TakeTrail());
        Assert.IsFalse(childScript.enabled);
        Assert.IsTrue(grandchildScript.enabled);

        ObjectTestCalls.RunDelayedCalls();
        string[] trail = TakeTrail();
        Assert.Contains("OnDisable grandchild", trail);
        Assert.Contains("OnDestroy root", trail);
        Assert.Contains("OnDestroy grandchild", trail);
        Assert.IsTrue(grandchild == null);
    }

    [Test]
    public void DestroyOfAScriptLeavesItsGameObject()
    {
        GameObject gameObject = Make("Keeper", null);
        Watched watched = Watch(gameObject, "script");
        Object.Destroy(watched);
        CollectionAssert.AreEqual(new[] { "OnDisable script" }, TakeTrail());
        ObjectTestCalls.RunDelayedCalls();
        CollectionAssert.AreEqual(new[] { "OnDestroy script" }, TakeTrail());
        Assert.IsTrue(watched == null);
        Assert.IsFalse(gameObject == null);
        Assert.IsNull(gameObject.GetComponent<Watched>());
    }

    [Test]
    public void DestroyImmediateRunsBothCallbacksAtOnce()
    {
        GameObject gameObject = Make("Now", null);
        Watched watched = Watch(gameObject, "now");
        Object.DestroyImmediate(watched);
        CollectionAssert.AreEqual(new[] { "OnDisable now", "OnDestroy now" }, TakeTrail());
        Assert.IsTrue(watched == null);
        Assert.IsNull(gameObject.GetComponent(typeof(Watched)));
    }

    [Test]
    public void ScriptComponentsByTypeAndByName()
    {
        GameObject gameObject = Make("Scripts", null);
        Plain plain = gameObject.AddComponent<Plain>();
        Component derived = gameObject.AddComponent(typeof(DerivedWatched));
        Assert.IsNotNull(plain);
        Assert.IsInstanceOf<DerivedWatched>(derived);

        Assert.IsTrue(gameObject.GetComponent<Watched>() == derived);
        Assert.IsTrue(gameObject.GetComponent(typeof(MonoBehaviour)) == plain);
        Assert.IsTrue(gameObject.GetComponent("Plain") == plain);
        Assert.IsTrue(gameObject.GetComponent("ObjectScripts.DerivedWatched") == derived);
        Assert.IsTrue(plain.GetComponent<DerivedWatched>() == derived);
        Assert.IsNull(gameObject.AddComponent<Plain>().GetComponent<ObjectScripts.Transform>());

        Watched[] watched = gameObject.GetComponents<Watched>();
        Assert.AreEqual(typeof(Watched[]), watched.GetType());
        Assert.AreEqual(1, watched.Length);
        Assert.AreEqual(2, plain.GetComponents<Plain>().Length);
        Assert.AreEqual(4, gameObject.GetComponents(typeof(Component)).Length);
    }

    [Test]
    public void ConstructorAddsTheListedComponentsInOrder()
    {
        GameObject gameObject = new GameObject("Listed", typeof(Plain), typeof(Watched));
        made.Add(gameObject);
        Component[] scripts = gameObject.GetComponents(typeof(MonoBehaviour));
        Assert.AreEqual(2, scripts.Length);
        Assert.IsInstanceOf<Plain>(scripts[0]);
        Assert.IsInstanceOf<Watched>(scripts[1]);
    }

    [Test]
    public void AScriptNamedLikeAnEngineClassIsStillAScript()
    {
        GameObject gameObject = Make("Named", null);
        ObjectScripts.Transform script = gameObject.AddComponent<ObjectScripts.Transform>();
        Assert.IsNotNull(script);
        Assert.IsTrue(gameObject.GetComponent<ObjectScripts.Transform>() == script);
        Assert.IsTrue(gameObject.GetComponent<VornaEngine.Transform>() == gameObject.transform);

        Object[] found = Object.FindObjectsOfType(typeof(ObjectScripts.Transform));
        Assert.AreEqual(typeof(ObjectScripts.Transform[]), found.GetType());
        Assert.AreEqual(1, found.Length);
        Assert.IsTrue(found[0] == script);
    }

    [Test]
    public void FindObjectsOfAScriptTypeSkipsInactiveGameObjects()
    {
        GameObject shown = Make("Shown", null);
        GameObject hidden = Make("Hidden", null);
        Watched visible = Watch(shown, "shown");
        Watch(hidden, "hidden");
        DerivedWatched derived = shown.AddComponent<DerivedWatched>();
        hidden.SetActive(false);

        Watched[] found = (Watched[])Object.FindObjectsOfType(typeof(Watched));
        Assert.AreEqual(2, found.Length);
        CollectionAssert.AreEquivalent(new Watched[] { visible, derived }, found);
        Assert.Less(found[0].GetObjectInstanceID(), found[1].GetObjectInstanceID());
        Assert.IsTrue(Object.FindObjectOfType<Watched>() == found[0]);
        Assert.AreEqual(1, Object.FindObjectsOfType(typeof(DerivedWatched)).Length);
    }

    [Test]
    public void InstantiateOfAScriptCopiesItsGameObject()
    {
        GameObject gameObject = Make("Original", null);
        Watched watched = Watch(gameObject, "original");
        Watched copy = (Watched)Object.Instantiate(watched);
        made.Add(copy.gameObject);
        Assert.IsFalse(copy == watched);
        Assert.AreEqual("Original(Clone)", copy.gameObject.name);
        Assert.IsTrue(copy.gameObject.GetComponent<Watched>() == copy);
    }

    // The pointing script is older than the script it points to, so it is copied first.
    [Test]
    public void InstantiatePointsCopiedReferencesAtTheCopies()
    {
        GameObject root = Make("Root", null);
        Pointing pointing = root.AddComponent<Pointing>();
        GameObject child = Make("Child", root);
        pointing.target = Watch(child, "child");
        pointing.place = child.transform;

        GameObject copy = (GameObject)Object.Instantiate(root);
        made.Add(copy);
        Pointing copied = copy.GetComponent<Pointing>();
        Watched copiedTarget = copy.transform.GetChild(0).GetComponent<Watched>();
        Assert.IsTrue(copied.target == copiedTarget);
        Assert.AreEqual("child", copied.target.label);
        Assert.IsTrue(copied.place == copiedTarget.transform);
        Assert.IsTrue(pointing.target != copiedTarget);
    }

    [Test]
    public void ScriptableObjectsLiveWithoutAGameObject()
    {
        int before = Settings.constructed;
        Settings settings = ScriptableObject.CreateInstance<Settings>();
        Assert.IsNotNull(settings);
        Assert.AreEqual(before + 1, Settings.constructed);
        Assert.AreNotEqual(0, settings.GetObjectInstanceID());
        Assert.IsTrue(Object.FindObjectOfType<Settings>() == settings);
        Object.DestroyImmediate(settings);
        Assert.IsTrue(settings == null);
    }

    [Test]
    public void ScriptableObjectsMadeWithNewWarnAndStillLive()
    {
        ObjectTestCalls.BeginLogCapture();
        Settings settings = new Settings();
        StringAssert.Contains(
            "ObjectScripts.Settings must be instantiated using the ScriptableObject.CreateInstance method instead of new Settings.",
            ObjectTestCalls.EndLogCapture());
        Assert.IsFalse(settings == null);
        Assert.AreNotEqual(0, settings.GetObjectInstanceID());
        Object.DestroyImmediate(settings);
    }

    [Test]
    public void ScriptableObjectsOfOtherTypesAreNotMade()
    {
        int hosts = ObjectTestCalls.CountLiveObjects("MonoBehaviour");
        ObjectTestCalls.BeginLogCapture();
        Assert.IsNull(ScriptableObject.CreateInstance(typeof(AbstractSettings)));
        Assert.IsNull(ScriptableObject.CreateInstance(typeof(Plain)));
        Assert.IsNull(ScriptableObject.CreateInstance(typeof(string)));
        Assert.IsNull(ScriptableObject.CreateInstance(null));
        StringAssert.Contains("Instance of Plain couldn't be created.", ObjectTestCalls.EndLogCapture());
        Assert.AreEqual(0, Object.FindObjectsOfType(typeof(Plain)).Length);
        Assert.AreEqual(hosts, ObjectTestCalls.CountLiveObjects("MonoBehaviour"));
    }
}
}
