using NUnit.Framework;
using VornaEngine;

namespace Game.GlobeTests
{
// The label list's angles, gaps and group starts, its pace, its typing and its clearing.
[TestFixture]
public class RadialLabelListTests
{
    GlobeRig rig;
    RadialLabelList list;
    GameObject item;
    GameObject groupStart;

    [SetUp]
    public void Start()
    {
        rig = new GlobeRig();
        item = Prefab("Item");
        groupStart = Prefab("GroupStart");
        GameObject holder = rig.Make("Labels");
        holder.transform.position = new Vector3(1f, 2f, 3f);
        list = holder.AddComponent<RadialLabelList>();
        list.itemPrefab = item;
        list.groupStartPrefab = groupStart;
        list.controller = rig.Make("Controller").AddComponent<GameController>();
        list.startAngle = 0f;
        list.step = 10f;
        list.gapStep = 30f;
        // The engine starts the list in its first frame.
        rig.Frame(0.1);
    }

    [TearDown]
    public void Stop()
    {
        list.ClearNow();
        rig.Dispose();
    }

    GameObject Prefab(string name)
    {
        GameObject prefab = rig.Make(name);
        GameObject text = rig.Make(GameNames.LabelTextChild, prefab.transform);
        text.AddComponent<plkTextMesh>();
        prefab.transform.position = new Vector3(0f, 0f, 50f);
        return prefab;
    }

    static float Angle(Transform label)
    {
        return label.localEulerAngles.z;
    }

    [Test]
    public void LabelsTurnByTheStepAndAGapStartsAGroup()
    {
        list.labels = new[] { "one", "two", "", "four" };
        list.StartCoroutine(list.Build());
        Assert.AreEqual(1, list.transform.childCount, "the first label at once");
        rig.Frame(0.1);
        Assert.AreEqual(2, list.transform.childCount, "0.1 s apart");
        rig.Frame(0.1);
        Assert.AreEqual(3, list.transform.childCount, "the gap takes no wait");
        Transform[] labels = new Transform[3];
        for (int i = 0; i < 3; i++)
            labels[i] = list.transform.GetChild(i);
        Assert.AreEqual(0f, Angle(labels[0]), 1e-3f);
        Assert.AreEqual(10f, Angle(labels[1]), 1e-3f);
        Assert.AreEqual(50f, Angle(labels[2]), 1e-3f);
        StringAssert.StartsWith("GroupStart", labels[0].name);
        StringAssert.StartsWith("Item", labels[1].name);
        StringAssert.StartsWith("GroupStart", labels[2].name, "after the gap");
        Assert.AreEqual(new Vector3(1f, 2f, 3f), labels[0].position, "spawned at the list's place");
        rig.RunReal(1.0);
        Assert.AreEqual("four", labels[2].Find(GameNames.LabelTextChild).GetComponent<plkTextMesh>().text,
                        "typed out");
    }

    [Test]
    public void ALeadingGapAndTwoGapsAddTheirSteps()
    {
        list.labels = new[] { "", "a", "", "", "b" };
        list.StartCoroutine(list.Build());
        rig.Frame(0.1);
        Assert.AreEqual(2, list.transform.childCount);
        Assert.AreEqual(30f, Angle(list.transform.GetChild(0)), 1e-3f);
        StringAssert.StartsWith("GroupStart", list.transform.GetChild(0).name);
        Assert.AreEqual(30f + 10f + 60f, Angle(list.transform.GetChild(1)), 1e-3f);
    }

    [Test]
    public void ClearingDuringABuildRemovesTheLabelsMadeAndTheBuildGoesOn()
    {
        Behaviour toggled = rig.Make("Toggled").AddComponent<RadialMenu>();
        list.toggledBehaviour = toggled;
        list.labels = new[] { "a", "b", "c" };
        list.StartCoroutine(list.Build());
        Assert.IsTrue(toggled.enabled);
        list.ClearNow();
        Assert.IsFalse(toggled.enabled);
        Assert.IsTrue(list.groupStart);
        rig.Frame(0.1);
        Assert.AreEqual(1, list.transform.childCount, "the cleared label is gone, the next one made");
        StringAssert.StartsWith("GroupStart", list.transform.GetChild(0).name);
        Assert.AreEqual(10f, Angle(list.transform.GetChild(0)), 1e-3f);
    }
}
}
