using NUnit.Framework;
using VornaEngine;

namespace Game.GlobeTests
{
// The reveal's stages by flag set, its real-time steps and its turn toward the target.
[TestFixture]
public class StagedRevealPanelTests
{
    GlobeRig rig;
    StagedRevealPanel panel;
    RevealStageProbe[] stages;
    GameObject[] objects;

    [SetUp]
    public void Start()
    {
        rig = new GlobeRig();
        panel = rig.Make("Panel").AddComponent<StagedRevealPanel>();
        panel.value = 2.5f;
        stages = new RevealStageProbe[4];
        objects = new GameObject[4];
        for (int i = 0; i < 4; i++)
        {
            stages[i] = rig.Make("Stage" + i).AddComponent<RevealStageProbe>();
            stages[i].enabled = false;
            objects[i] = rig.Make("Object" + i);
            MeshRenderer renderer = objects[i].AddComponent<MeshRenderer>();
            renderer.enabled = false;
            objects[i].SetActive(false);
        }
        panel.stageComponents = stages;
        panel.stageObjects = objects;
        rig.Make(GameNames.RevealTargetObject).transform.position = new Vector3(0f, 0f, 10f);
        panel.transform.position = new Vector3(10f, 0f, 10f);
    }

    [TearDown]
    public void Stop()
    {
        rig.Dispose();
    }

    string Shown()
    {
        string shown = "";
        for (int i = 0; i < 4; i++)
        {
            shown += stages[i].enabled ? "C" : "-";
            shown += objects[i].activeSelf && objects[i].GetComponent<Renderer>().enabled ? "O" : "-";
        }
        return shown;
    }

    [TestCase(true, false, false, false, "CO------", "CO------", "CO------")]
    [TestCase(true, true, true, true, "C-------", "C-C-----", "C-C---CO")]
    [TestCase(false, true, true, false, "--------", "--C-----", "--C-CO--")]
    [TestCase(false, false, false, true, "--------", "--------", "--------")]
    public void StagesComeOneEveryFifthOfASecond(bool s0, bool s1, bool s2, bool alternative, string first,
                                                 string second, string third)
    {
        panel.StartCoroutine(panel.Reveal(s0, s1, s2, alternative, true));
        Assert.AreEqual(2.5f, stages[3].RevealValue, "every stage takes the value");
        Assert.AreEqual(first, Shown());
        rig.RunReal(0.2 + GlobeRig.FrameSeconds);
        Assert.AreEqual(second, Shown());
        rig.RunReal(0.2);
        Assert.AreEqual(third, Shown());
    }

    [Test]
    public void ThePanelFacesItsTargetAndTheWaitsKeepRealTime()
    {
        Time.timeScale = 0.5f;
        panel.StartCoroutine(panel.Reveal(false, true, false, false, false));
        Assert.AreEqual(1f, Vector3.Dot(panel.transform.forward, new Vector3(-1f, 0f, 0f)), 1e-4f);
        rig.RunReal(0.2 - GlobeRig.FrameSeconds);
        Assert.IsFalse(stages[1].enabled);
        rig.RunReal(2 * GlobeRig.FrameSeconds);
        Assert.IsTrue(stages[1].enabled, "0.2 s of real time at half speed");
        Assert.IsTrue(objects[1].activeSelf);
    }

    [Test]
    public void AtTimeScaleZeroTheStagesFollowOnConsecutiveFrames()
    {
        Time.timeScale = 0f;
        panel.StartCoroutine(panel.Reveal(false, false, true, false, false));
        rig.Frame(0.0);
        rig.Frame(0.0);
        rig.Frame(0.0);
        Assert.IsTrue(stages[2].enabled);
        Assert.IsTrue(objects[2].activeSelf);
    }
}
}
