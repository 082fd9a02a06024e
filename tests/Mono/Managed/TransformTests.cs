using System;
using System.Collections;
using System.Collections.Generic;
using NUnit.Framework;

namespace VornaEngine.Tests
{
[TestFixture]
public class TransformTests
{
    const float kTolerance = 1e-4f;
    readonly List<Transform> created = new List<Transform>();

    Transform Make(string name, Transform parent = null)
    {
        Transform transform = new GameObject(name).transform;
        created.Add(transform);
        if (parent != null)
            transform.parent = parent;
        return transform;
    }

    [TearDown]
    public void DestroyCreated()
    {
        for (int i = created.Count - 1; i >= 0; --i)
        {
            try
            {
                Object.DestroyImmediate(created[i].gameObject);
            }
            catch (NullReferenceException)
            {
                // Went with its parent.
            }
        }
        created.Clear();
    }

    static void AssertClose(Vector3 expected, Vector3 actual, string what = "")
    {
        Assert.That(Vector3.Distance(expected, actual), Is.LessThan(kTolerance),
                    what + " expected " + expected + " but was " + actual);
    }

    static void AssertSameRotation(Quaternion expected, Quaternion actual, string what = "")
    {
        Assert.That(Math.Abs(Quaternion.Dot(expected, actual)), Is.GreaterThan(0.99999f),
                    what + " expected " + expected + " but was " + actual);
    }

    // Root, child and grandchild, each moved, turned and scaled unevenly.
    Transform MakeNested()
    {
        Transform root = Make("Root");
        root.localPosition = new Vector3(1f, 2f, 3f);
        root.localRotation = Quaternion.Euler(10f, 20f, 30f);
        root.localScale = new Vector3(2f, 1f, 0.5f);
        Transform child = Make("Child", root);
        child.localPosition = new Vector3(-2f, 0.5f, 4f);
        child.localRotation = Quaternion.Euler(-40f, 75f, 5f);
        child.localScale = new Vector3(1f, 3f, 2f);
        Transform leaf = Make("Leaf", child);
        leaf.localPosition = new Vector3(0.25f, -1f, 2f);
        leaf.localRotation = Quaternion.Euler(0f, -90f, 45f);
        return leaf;
    }

    [Test]
    public void WorldAndLocalPlacementRoundTripThroughNestedParents()
    {
        Transform leaf = MakeNested();
        Transform child = leaf.parent;
        Vector3 world = leaf.position;
        AssertClose(child.TransformPoint(leaf.localPosition), world, "position from the parent");

        leaf.position = new Vector3(5f, -3f, 7f);
        AssertClose(new Vector3(5f, -3f, 7f), leaf.position, "world position");
        AssertClose(child.InverseTransformPoint(new Vector3(5f, -3f, 7f)), leaf.localPosition,
                    "local position");

        Quaternion turned = Quaternion.Euler(33f, -12f, 80f);
        leaf.rotation = turned;
        AssertSameRotation(turned, leaf.rotation, "world rotation");
        AssertSameRotation(Quaternion.Multiply(child.rotation, leaf.localRotation), leaf.rotation,
                           "composed");

        leaf.eulerAngles = new Vector3(0f, 45f, 0f);
        AssertSameRotation(Quaternion.Euler(0f, 45f, 0f), leaf.rotation, "euler angles");
        leaf.localEulerAngles = new Vector3(20f, 30f, 40f);
        AssertClose(new Vector3(20f, 30f, 40f), leaf.localEulerAngles, "local euler angles");
    }

    [Test]
    public void PointAndDirectionConversionsInvertEachOther()
    {
        Transform leaf = MakeNested();
        Vector3[] samples = { new Vector3(0f, 0f, 0f), new Vector3(1f, -2f, 3f),
                              new Vector3(-7.5f, 0.1f, 4f) };
        foreach (Vector3 v in samples)
        {
            AssertClose(v, leaf.InverseTransformPoint(leaf.TransformPoint(v)), "point");
            AssertClose(v, leaf.TransformPoint(leaf.InverseTransformPoint(v)), "point inverse first");
            AssertClose(v, leaf.InverseTransformDirection(leaf.TransformDirection(v)), "direction");
            // Directions ignore position and scale.
            Assert.AreEqual(v.magnitude, leaf.TransformDirection(v).magnitude, kTolerance);
            AssertClose(leaf.localToWorldMatrix.MultiplyPoint3x4(v), leaf.TransformPoint(v), "matrix");
            AssertClose(v, leaf.worldToLocalMatrix.MultiplyPoint3x4(leaf.TransformPoint(v)),
                        "inverse matrix");
        }
        AssertClose(leaf.TransformPoint(1f, -2f, 3f), leaf.TransformPoint(new Vector3(1f, -2f, 3f)),
                    "floats");
        AssertClose(leaf.position, leaf.TransformPoint(Vector3.Zero), "origin");
        AssertClose(Quaternion.MultiplyVector(leaf.rotation, Vector3.Forward), leaf.forward, "forward");
    }

    [Test]
    public void SimpleConversionsGiveKnownValues()
    {
        Transform t = Make("Known");
        t.position = new Vector3(10f, 0f, 0f);
        t.rotation = Quaternion.Euler(0f, 90f, 0f);
        t.localScale = new Vector3(2f, 2f, 2f);
        AssertClose(new Vector3(10f, 0f, -2f), t.TransformPoint(Vector3.Right), "point");
        AssertClose(new Vector3(0f, 0f, -1f), t.TransformDirection(Vector3.Right), "direction");
        AssertClose(new Vector3(2f, 0f, 0f), t.TransformDirection(new Vector3(0f, 0f, 2f)), "forward");
        AssertClose(new Vector3(0.5f, 0f, 0f), t.InverseTransformPoint(new Vector3(10f, 0f, -1f)),
                    "inverse point");
        AssertClose(new Vector3(2f, 2f, 2f), t.lossyScale, "lossy scale");
    }

    [Test]
    public void SettingTheParentKeepsTheWorldPlacement()
    {
        Transform parent = Make("Parent");
        parent.position = new Vector3(3f, -1f, 2f);
        parent.rotation = Quaternion.Euler(0f, 90f, 30f);
        parent.localScale = new Vector3(2f, 2f, 2f);
        Transform t = Make("Moved");
        t.position = new Vector3(1f, 1f, 1f);
        t.rotation = Quaternion.Euler(10f, 0f, 0f);

        t.parent = parent;
        Assert.AreSame(parent, t.parent);
        AssertClose(new Vector3(1f, 1f, 1f), t.position, "under the parent");
        AssertSameRotation(Quaternion.Euler(10f, 0f, 0f), t.rotation, "under the parent");
        AssertClose(parent.InverseTransformPoint(new Vector3(1f, 1f, 1f)), t.localPosition, "local");
        AssertClose(new Vector3(1f, 1f, 1f), t.lossyScale, "scale");

        t.parent = null;
        Assert.IsNull(t.parent);
        Assert.AreSame(t, t.root);
        AssertClose(new Vector3(1f, 1f, 1f), t.position, "as a root");
        AssertClose(new Vector3(1f, 1f, 1f), t.localPosition, "as a root, local");
        AssertSameRotation(Quaternion.Euler(10f, 0f, 0f), t.rotation, "as a root");
    }

    [Test]
    public void ReparentingIntoACycleChangesNothing()
    {
        Transform a = Make("A");
        Transform b = Make("B", a);
        Transform c = Make("C", b);
        a.position = new Vector3(1f, 2f, 3f);

        a.parent = c;
        a.parent = a;
        b.parent = b;
        Assert.IsNull(a.parent);
        Assert.AreSame(a, b.parent);
        Assert.AreSame(b, c.parent);
        Assert.AreEqual(1, a.childCount);
        AssertClose(new Vector3(1f, 2f, 3f), a.position);
    }

    [Test]
    public void TranslateMovesInTheOwnFrameByDefaultAndAlongWorldAxesInWorld()
    {
        Transform t = Make("Mover");
        t.rotation = Quaternion.Euler(0f, 90f, 0f);
        t.Translate(Vector3.Forward);
        AssertClose(new Vector3(1f, 0f, 0f), t.position, "own frame");
        t.Translate(0f, 0f, 1f, Space.Local);
        AssertClose(new Vector3(2f, 0f, 0f), t.position, "own frame, floats");
        t.Translate(Vector3.Forward, Space.World);
        AssertClose(new Vector3(2f, 0f, 1f), t.position, "world");
        t.Translate(Vector3.Forward, (Transform)null);
        AssertClose(new Vector3(2f, 0f, 2f), t.position, "no relative transform");

        Transform other = Make("Frame");
        other.rotation = Quaternion.Euler(0f, -90f, 0f);
        t.Translate(Vector3.Forward, other);
        AssertClose(new Vector3(1f, 0f, 2f), t.position, "relative to another");
        Object.DestroyImmediate(other.gameObject);
        t.Translate(Vector3.Forward, other);
        AssertClose(new Vector3(1f, 0f, 3f), t.position, "relative to a destroyed one");
    }

    [Test]
    public void RotateTurnsAboutOwnAxesByDefaultAndAboutWorldAxesInWorld()
    {
        Quaternion start = Quaternion.Euler(0f, 90f, 0f);
        Transform t = Make("Turner");

        t.rotation = start;
        t.Rotate(new Vector3(90f, 0f, 0f));
        AssertSameRotation(Quaternion.Multiply(start, Quaternion.Euler(90f, 0f, 0f)), t.rotation,
                           "euler, own");
        t.rotation = start;
        t.Rotate(90f, 0f, 0f, Space.World);
        AssertSameRotation(Quaternion.Multiply(Quaternion.Euler(90f, 0f, 0f), start), t.rotation,
                           "euler, world");

        t.rotation = start;
        t.Rotate(Vector3.Right, 90f);
        AssertSameRotation(Quaternion.Multiply(start, Quaternion.AngleAxis(90f, Vector3.Right)), t.rotation,
                           "axis, own");
        // Its own x axis is world -z here, so up turns onto world +x.
        AssertClose(new Vector3(1f, 0f, 0f), t.up, "up after the turn about the own x axis");
        t.rotation = start;
        t.Rotate(Vector3.Right, 90f, Space.World);
        AssertSameRotation(Quaternion.Multiply(Quaternion.AngleAxis(90f, Vector3.Right), start), t.rotation,
                           "axis, world");
    }

    [Test]
    public void RotateAroundOrbitsThePoint()
    {
        Transform t = Make("Orbiter");
        t.position = new Vector3(1f, 0f, 0f);
        t.RotateAround(Vector3.Zero, Vector3.Up, 90f);
        AssertClose(new Vector3(0f, 0f, -1f), t.position, "quarter turn");
        AssertSameRotation(Quaternion.Euler(0f, 90f, 0f), t.rotation, "quarter turn");

        t.position = new Vector3(3f, 1f, -2f);
        t.rotation = Quaternion.Euler(15f, 25f, 35f);
        t.RotateAround(new Vector3(1f, 1f, 1f), new Vector3(0.3f, 1f, -0.2f), 360f);
        AssertClose(new Vector3(3f, 1f, -2f), t.position, "full turn");
        AssertSameRotation(Quaternion.Euler(15f, 25f, 35f), t.rotation, "full turn");
    }

    // The two-argument forms take radians about a world axis and leave the position alone.
    [Test]
    public void RotateAroundAWorldAxisInRadiansKeepsThePosition()
    {
        Quaternion start = Quaternion.Euler(0f, 90f, 0f);
        Quaternion expected = Quaternion.Multiply(Quaternion.AngleAxis(90f, Vector3.Right), start);
        Transform t = Make("Spinner");
        var turns = new Dictionary<string, Action<Vector3, float>> {
            { "RotateAround", t.RotateAround },
            { "RotateAroundInternal", t.RotateAroundInternal },
        };
        foreach (var turn in turns)
        {
            t.position = new Vector3(1f, 2f, 3f);
            t.rotation = start;
            turn.Value(Vector3.Right, (float)(Math.PI / 2));
            AssertSameRotation(expected, t.rotation, turn.Key);
            AssertClose(new Vector3(1f, 2f, 3f), t.position, turn.Key);
        }
    }

    [Test]
    public void LookAtTurnsForwardOntoTheTarget()
    {
        Transform t = Make("Looker");
        t.position = new Vector3(1f, 1f, 1f);
        t.LookAt(new Vector3(6f, 1f, 1f));
        AssertClose(new Vector3(1f, 0f, 0f), t.forward, "point");
        AssertClose(new Vector3(0f, 1f, 0f), t.up, "up");

        Transform target = Make("Target");
        target.position = new Vector3(1f, 1f, -4f);
        t.LookAt(target);
        AssertClose(new Vector3(0f, 0f, -1f), t.forward, "transform");

        // Straight up, parallel to the up vector: forward still turns onto it.
        t.LookAt(new Vector3(1f, 9f, 1f));
        AssertClose(new Vector3(0f, 1f, 0f), t.forward, "parallel to up");

        Quaternion before = t.rotation;
        t.LookAt(t.position);
        AssertSameRotation(before, t.rotation, "own position");
        t.LookAt((Transform)null);
        AssertSameRotation(before, t.rotation, "no target");
        Object.DestroyImmediate(target.gameObject);
        t.LookAt(target);
        AssertSameRotation(before, t.rotation, "destroyed target");
    }

    [Test]
    public void DirectionSettersAndRotationEdges()
    {
        Transform t = Make("Directions");
        t.rotation = Quaternion.Euler(30f, 40f, 50f);
        t.forward = Vector3.Forward;
        AssertSameRotation(Quaternion.Identity, t.rotation, "forward");
        t.rotation = Quaternion.Euler(30f, 40f, 50f);
        t.up = Vector3.Up;
        AssertSameRotation(Quaternion.Identity, t.rotation, "up");
        t.right = new Vector3(0f, 0f, -1f);
        AssertClose(new Vector3(0f, 0f, -1f), t.right, "right");

        t.localRotation = new Quaternion(0f, 0f, 0f, 0f);
        Assert.AreEqual(new Quaternion(0f, 0f, 0f, 1f), t.localRotation);
        AssertClose(Vector3.Zero, t.localEulerAngles, "zero rotation");
        t.localRotation = new Quaternion(0f, 0f, 0f, 2f);
        Assert.AreEqual(new Quaternion(0f, 0f, 0f, 1f), t.localRotation);

        t.RotateAroundLocal(Vector3.Zero, 1f);
        Assert.AreEqual(new Quaternion(0f, 0f, 0f, 1f), t.localRotation);
        t.RotateAroundLocal(Vector3.Up, (float)(Math.PI / 2));
        AssertSameRotation(Quaternion.Euler(0f, 90f, 0f), t.localRotation, "local axis, radians");
    }

    [Test]
    public void ChildrenAreCountedIndexedAndEnumeratedInOrder()
    {
        Transform parent = Make("Parent");
        Transform[] children = { Make("First", parent), Make("Second", parent), Make("Third", parent) };
        Assert.AreEqual(3, parent.childCount);
        Assert.AreEqual(3, parent.GetChildCount());
        for (int i = 0; i < children.Length; ++i)
        {
            Assert.AreSame(children[i], parent.GetChild(i));
            Assert.AreEqual(i, children[i].GetSiblingIndex());
        }
        Assert.AreEqual(0, parent.GetSiblingIndex());

        var seen = new List<Transform>();
        foreach (Transform child in parent)
            seen.Add(child);
        CollectionAssert.AreEqual(children, seen);

        IEnumerator enumerator = parent.GetEnumerator();
        Assert.IsTrue(enumerator.MoveNext());
        Assert.IsTrue(enumerator.MoveNext());
        Assert.AreSame(children[1], enumerator.Current);
        enumerator.Reset();
        Assert.IsTrue(enumerator.MoveNext());
        Assert.AreSame(children[0], enumerator.Current);

        Assert.IsFalse(children[0].GetEnumerator().MoveNext());

        children[2].SetAsFirstSibling();
        Assert.AreSame(children[2], parent.GetChild(0));
        children[2].SetSiblingIndex(1);
        Assert.AreSame(children[2], parent.GetChild(1));
        children[2].SetAsLastSibling();
        Assert.AreSame(children[2], parent.GetChild(2));
    }

    [Test]
    public void DetachingTheCurrentChildSkipsTheNext()
    {
        Transform parent = Make("Parent");
        Transform first = Make("First", parent);
        Make("Second", parent);
        Transform third = Make("Third", parent);
        var seen = new List<Transform>();
        foreach (Transform child in parent)
        {
            seen.Add(child);
            if (child == first)
                child.parent = null;
        }
        CollectionAssert.AreEqual(new[] { first, third }, seen);
    }

    [TestCase(-1)]
    [TestCase(2)]
    public void ChildIndexOutOfRangeRaises(int index)
    {
        Transform parent = Make("Parent");
        Make("A", parent);
        Make("B", parent);
        VornaException raised = Assert.Throws<VornaException>(() => parent.GetChild(index));
        Assert.AreEqual("Transform child out of bounds", raised.Message);
    }

    [Test]
    public void CurrentOutsideTheChildrenRaises()
    {
        Transform parent = Make("Parent");
        Make("Only", parent);
        IEnumerator enumerator = parent.GetEnumerator();
        Assert.Throws<VornaException>(() =>
                                      { object unused = enumerator.Current; });
        Assert.IsTrue(enumerator.MoveNext());
        Assert.IsFalse(enumerator.MoveNext());
        Assert.Throws<VornaException>(() =>
                                      { object unused = enumerator.Current; });
    }

    [Test]
    public void FindFollowsPaths()
    {
        Transform root = Make("FindRoot");
        Transform a = Make("A", root);
        Transform b = Make("B", a);
        Transform c = Make("C", b);
        Transform sibling = Make("Sibling", root);

        Assert.AreSame(a, root.Find("A"));
        Assert.AreSame(c, root.Find("A/B/C"));
        Assert.AreSame(c, root.FindChildAlias("A/B/C"));
        Assert.AreSame(sibling, b.Find("../../Sibling"));
        Assert.AreSame(a, b.Find(".."));
        Assert.AreSame(c, sibling.Find("/FindRoot/A/B/C"));
        Assert.IsNull(root.Find("B"));
        Assert.IsNull(root.Find("A/C"));
        Assert.IsNull(root.Find("A/B/C/D"));
        Assert.IsNull(root.Find("/NoSuchRoot/A"));

        Assert.AreSame(root, c.root);
        Assert.IsTrue(c.IsChildOf(root));
        Assert.IsTrue(c.IsChildOf(c));
        Assert.IsFalse(root.IsChildOf(c));
        Assert.IsFalse(c.IsChildOf(sibling));
        Assert.Throws<NullReferenceException>(() => c.IsChildOf(null));
    }

    [Test]
    public void DetachChildrenMakesThemRootsInPlace()
    {
        Transform parent = Make("Parent");
        parent.position = new Vector3(1f, 2f, 3f);
        parent.rotation = Quaternion.Euler(0f, 45f, 0f);
        Transform first = Make("First", parent);
        Transform second = Make("Second", parent);
        first.localPosition = new Vector3(1f, 0f, 0f);
        Vector3 firstWorld = first.position;

        parent.DetachChildren();
        Assert.AreEqual(0, parent.childCount);
        Assert.IsNull(first.parent);
        Assert.IsNull(second.parent);
        AssertClose(firstWorld, first.position);
    }

    [Test]
    public void HasChangedIsSetByMovesAndClearedByScripts()
    {
        Transform t = Make("Changes");
        t.hasChanged = false;
        Assert.IsFalse(t.hasChanged);
        t.localPosition = new Vector3(1f, 0f, 0f);
        Assert.IsTrue(t.hasChanged);
    }

    [Test]
    public void TheSameTransformComesBackAsTheSameWrapper()
    {
        Transform parent = Make("Parent");
        Transform child = Make("Child", parent);
        Assert.AreSame(parent, child.parent);
        Assert.AreSame(parent, child.root);
        Assert.AreSame(child, parent.GetChild(0));
        Assert.AreSame(child, parent.Find("Child"));
    }

    [Test]
    public void DestroyedOrUnboundTransformsRaiseAnEmptyNullReference()
    {
        Transform t = Make("Doomed");
        Object.DestroyImmediate(t.gameObject);
        Transform unbound = new Transform();
        foreach (Transform dead in new[] { t, unbound })
        {
            var calls = new Dictionary<string, TestDelegate> {
                { "position", () =>
                              { Vector3 unused = dead.position; } },
                { "set rotation", () => dead.rotation = Quaternion.Identity },
                { "parent", () =>
                            { Transform unused = dead.parent; } },
                { "childCount", () =>
                                { int unused = dead.childCount; } },
                { "Translate", () => dead.Translate(Vector3.Up) },
                { "Rotate world", () => dead.Rotate(Vector3.Up, Space.World) },
                { "RotateAround", () => dead.RotateAround(Vector3.Up, 1f) },
                { "TransformPoint", () => dead.TransformPoint(Vector3.Up) },
                { "Find", () => dead.Find("x") },
                { "GetChild", () => dead.GetChild(0) },
                { "enumerate", () => dead.GetEnumerator().MoveNext() },
            };
            foreach (var call in calls)
            {
                var raised = Assert.Throws<NullReferenceException>(call.Value, call.Key);
                Assert.AreEqual("", raised.Message, call.Key);
            }
        }
        Assert.Throws<NullReferenceException>(() =>
                                              {
                                                  Transform missing = null;
                                                  missing.Translate(Vector3.Up);
                                              });
    }

    [Test]
    public void AParentThatNoLongerExistsMakesARoot()
    {
        Transform gone = Make("Gone");
        Transform t = Make("Stays");
        t.position = new Vector3(4f, 5f, 6f);
        Object.DestroyImmediate(gone.gameObject);
        t.parent = gone;
        Assert.IsNull(t.parent);
        AssertClose(new Vector3(4f, 5f, 6f), t.position);
    }
}
}
