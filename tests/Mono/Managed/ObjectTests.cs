using System;
using System.Collections.Generic;
using NUnit.Framework;

namespace VornaEngine.Tests
{
[TestFixture]
public class ObjectTests
{
    readonly List<Object> made = new List<Object>();

    GameObject Make(string name)
    {
        GameObject gameObject = new GameObject(name);
        made.Add(gameObject);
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
        foreach (Object obj in made)
            Object.DestroyImmediate(obj);
        made.Clear();
    }

    [Test]
    public void NamesAndDescription()
    {
        GameObject gameObject = Make("Ship");
        Assert.AreEqual("Ship", gameObject.name);
        gameObject.name = "Boat";
        Assert.AreEqual("Boat", gameObject.name);
        Assert.AreEqual("Boat (VornaEngine.GameObject)", gameObject.ToString());
        Assert.AreEqual("New Game Object", Make(null).name);
        GameObject unnamed = new GameObject();
        made.Add(unnamed);
        Assert.AreEqual("New Game Object", unnamed.name);
    }

    [Test]
    public void LiveObjectsCompareByEngineObject()
    {
        GameObject gameObject = Make("A");
        GameObject other = Make("B");
        GameObject again = gameObject.transform.gameObject;
        Assert.IsTrue(object.ReferenceEquals(gameObject, again));
        Assert.IsTrue(gameObject == again);
        Assert.IsTrue(gameObject.Equals(again));
        Assert.IsFalse(gameObject == other);
        Assert.IsTrue(gameObject != null);
        Assert.IsFalse(gameObject.Equals("not an engine object"));
        Assert.IsTrue((bool)gameObject);
        Assert.AreEqual(gameObject.GetObjectInstanceID(), gameObject.GetHashCode());
        Assert.AreNotEqual(0, gameObject.GetObjectInstanceID());
    }

    [Test]
    public void DestroyedObjectsEqualNullAndEachOther()
    {
        GameObject first = Make("A");
        GameObject second = Make("B");
        int id = first.GetObjectInstanceID();
        Object.DestroyImmediate(first);
        Object.DestroyImmediate(second);
        Assert.IsTrue(first == null);
        Assert.IsTrue(first == second);
        Assert.IsTrue(first.Equals(first));
        Assert.IsTrue(first.Equals("any text"));
        Assert.IsFalse((bool)first);
        Assert.AreEqual(id, first.GetHashCode());
        Assert.AreEqual("null", first.ToString());
    }

    [Test]
    public void OneReferenceEqualsItselfLiveDestroyedOrNull()
    {
        GameObject live = Make("A");
        GameObject same = live;
        Assert.IsTrue(live == same);
        Object.DestroyImmediate(live);
        Assert.IsTrue(live == same);
        Assert.IsFalse(live != same);
        Object none = null, alsoNone = null;
        Assert.IsTrue(none == alsoNone);
        Assert.IsFalse(none != null);
        Assert.IsFalse((bool)none);
        Assert.IsTrue(none == live);
    }

    [Test]
    public void MembersOfADestroyedObjectRaiseNullReference()
    {
        GameObject gameObject = Make("Gone");
        Object.DestroyImmediate(gameObject);
        TestDelegate[] calls = {
            () =>
            { string n = gameObject.name; },
            () => gameObject.name = "x",
            () => gameObject.hideFlags = HideFlags.DontSave,
            () => gameObject.SetActive(false),
            () =>
            { Transform t = gameObject.transform; },
            () => gameObject.GetComponent(typeof(Transform)),
            () =>
            { int l = gameObject.layer; },
        };
        foreach (TestDelegate call in calls)
            Assert.AreEqual("", Assert.Throws<NullReferenceException>(call).Message);
    }

    [Test]
    public void DestroyTakesEffectAtTheDelayedCallStage()
    {
        GameObject gameObject = Make("Later");
        Transform transform = gameObject.transform;
        Object.Destroy(gameObject);
        Assert.IsFalse(gameObject == null);
        Assert.AreEqual("Later", gameObject.name);
        ObjectTestCalls.RunDelayedCalls();
        Assert.IsTrue(gameObject == null);
        Assert.IsTrue(transform == null);
    }

    [Test]
    public void DestroyObjectWithADelayWaits()
    {
        GameObject gameObject = Make("Delayed");
        Object.DestroyObject(gameObject, 1000.0f);
        ObjectTestCalls.RunDelayedCalls();
        Assert.IsFalse(gameObject == null);
    }

    [Test]
    public void DestroyingNullOrDestroyedObjectsDoesNothing()
    {
        GameObject gameObject = Make("Twice");
        Object.DestroyImmediate(gameObject);
        Assert.DoesNotThrow(() => Object.Destroy(null));
        Assert.DoesNotThrow(() => Object.DestroyImmediate(null));
        Assert.DoesNotThrow(() => Object.DestroyObject(null));
        Assert.DoesNotThrow(() => Object.Destroy(gameObject));
        Assert.DoesNotThrow(() => Object.DestroyImmediate(gameObject, true));
        Assert.DoesNotThrow(() => Object.DontDestroyOnLoad(null));
        Assert.DoesNotThrow(() => Object.DontDestroyOnLoad(gameObject));
        ObjectTestCalls.RunDelayedCalls();
    }

    [Test]
    public void DestroyImmediateOfAChildRemovesItFromItsParent()
    {
        GameObject parent = Make("Parent");
        GameObject child = Make("Child");
        ObjectTestCalls.SetParent(child, parent);
        Object.DestroyImmediate(child);
        Assert.IsTrue(child == null);
        Assert.AreEqual(0, parent.transform.childCount);
    }

    [Test]
    public void InstantiateOfNullRaisesArgumentException()
    {
        ArgumentException plain = Assert.Throws<ArgumentException>(() => Object.Instantiate(null));
        ArgumentException placed = Assert.Throws<ArgumentException>(
            () => Object.Instantiate(null, Vector3.Zero, Quaternion.Identity));
        StringAssert.Contains("null", plain.Message);
        StringAssert.Contains("null", placed.Message);
        Assert.AreNotEqual(plain.Message, placed.Message);
    }

    [Test]
    public void InstantiateOfADestroyedObjectRaisesNullReference()
    {
        GameObject gameObject = Make("Gone");
        Object.DestroyImmediate(gameObject);
        Assert.Throws<NullReferenceException>(() => Object.Instantiate(gameObject));
        Assert.Throws<NullReferenceException>(
            () => Object.Instantiate(gameObject, Vector3.Zero, Quaternion.Identity));
    }

    [Test]
    public void InstantiateCopiesTheHierarchy()
    {
        GameObject root = Make("Root");
        GameObject child = Make("Child");
        ObjectTestCalls.SetParent(child, root);

        GameObject copy = (GameObject)Object.Instantiate(root);
        made.Add(copy);
        Assert.AreEqual("Root(Clone)", copy.name);
        Assert.IsFalse(copy == root);
        Assert.AreEqual(1, copy.transform.childCount);
        Transform copiedChild = copy.transform.GetChild(0);
        Assert.AreEqual("Child", copiedChild.gameObject.name);
        Assert.IsFalse(copiedChild == child.transform);
        Assert.AreEqual(1, root.transform.childCount);
    }

    [Test]
    public void InstantiateOfAComponentCopiesItsGameObject()
    {
        GameObject root = Make("Holder");
        Transform copy = (Transform)Object.Instantiate(root.transform);
        made.Add(copy.gameObject);
        Assert.AreEqual("Holder(Clone)", copy.gameObject.name);
        Assert.IsFalse(copy == root.transform);
    }

    [Test]
    public void InstantiateAtAPlacePutsTheCopyThere()
    {
        GameObject root = Make("Placed");
        Quaternion turn = Quaternion.AngleAxis(90.0f, Vector3.Up);
        GameObject copy = (GameObject)Object.Instantiate(root, new Vector3(1, 2, 3), turn);
        made.Add(copy);
        Assert.IsTrue(copy.transform.position == new Vector3(1, 2, 3));
        Assert.IsTrue(copy.transform.rotation == turn);
        Assert.IsTrue(root.transform.position == Vector3.Zero);
    }

    static List<int> IDsOf(Object[] objects)
    {
        List<int> ids = new List<int>();
        foreach (Object obj in objects)
            ids.Add(obj.GetObjectInstanceID());
        return ids;
    }

    [Test]
    public void FindObjectsOfTypeSkipsInactiveAndHiddenObjects()
    {
        GameObject first = Make("First");
        GameObject inactive = Make("Inactive");
        GameObject hidden = Make("Hidden");
        GameObject last = Make("Last");
        inactive.SetActive(false);
        hidden.hideFlags = HideFlags.DontSave;

        Object[] found = Object.FindObjectsOfType(typeof(GameObject));
        Assert.IsInstanceOf<GameObject[]>(found);
        List<int> ids = IDsOf(found);
        Assert.Contains(first.GetObjectInstanceID(), ids);
        Assert.Contains(last.GetObjectInstanceID(), ids);
        CollectionAssert.DoesNotContain(ids, inactive.GetObjectInstanceID());
        CollectionAssert.DoesNotContain(ids, hidden.GetObjectInstanceID());
        List<int> sorted = new List<int>(ids);
        sorted.Sort();
        CollectionAssert.AreEqual(sorted, ids);

        Transform[] transforms = (Transform[])Object.FindObjectsOfType(typeof(Transform));
        Assert.Contains(first.transform.GetObjectInstanceID(), IDsOf(transforms));
        CollectionAssert.DoesNotContain(IDsOf(transforms), inactive.transform.GetObjectInstanceID());
    }

    [Test]
    public void FindObjectOfTypeAnswersTheFirstOrNull()
    {
        GameObject first = Make("Only");
        Object[] all = Object.FindObjectsOfType(typeof(GameObject));
        Assert.IsTrue(Object.FindObjectOfType(typeof(GameObject)) == all[0]);
        Assert.IsTrue(Object.FindObjectOfType<GameObject>() == all[0]);
        Assert.IsNotNull(first);
        // Script assets are text assets, so earlier tests' scripts may be found here: the
        // answer is the first there is, if any. No test of this binary makes a flare.
        Object[] texts = Object.FindObjectsOfType(typeof(TextAsset));
        Assert.IsTrue(Object.FindObjectOfType(typeof(TextAsset)) == (texts.Length > 0 ? texts[0] : null));
        Assert.IsNull(Object.FindObjectOfType(typeof(Flare)));
        Assert.IsNull(Object.FindObjectOfType<Flare>());
    }

    [Test]
    public void FindObjectsOfTypeOfABadTypeLogsAndAnswersNull()
    {
        ObjectTestCalls.BeginLogCapture();
        Assert.IsNull(Object.FindObjectsOfType(typeof(string)));
        Assert.IsNull(Object.FindObjectsOfType(null));
        string log = ObjectTestCalls.EndLogCapture();
        StringAssert.Contains(
            "FindAllObjectsOfType: The type has to be derived from VornaEngine.Object. Type is String.", log);
        StringAssert.Contains("FindAllObjectsOfType: Invalid Type", log);
    }
}
}
