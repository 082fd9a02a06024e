using NUnit.Framework;
using VornaEngine;

namespace Game.FlowTests
{
// The small behaviours of the scene: spinners, the shake button, timed effects and facing.
[TestFixture]
public class SceneBehaviourTests
{
    FlowRig rig;

    [SetUp]
    public void Start()
    {
        rig = new FlowRig();
    }

    [TearDown]
    public void Stop()
    {
        rig.Dispose();
    }

    [Test]
    public void TheUpSpinnerTurnsInRealSeconds()
    {
        UpSpinner spinner = rig.Add<UpSpinner>(rig.Make("Spinner"));
        Time.timeScale = GameController.PausedSpeed;
        rig.RunReal(1.0);
        Assert.AreEqual(spinner.speed, spinner.transform.localEulerAngles.y, 0.01f);
    }

    [Test]
    public void TheShakeLastsFiftyUpdatesAndEndsWhereItBegan()
    {
        ShakeTester shaker = rig.Add<ShakeTester>(rig.Make("Shaker"));
        // Its start comes with the delayed calls of the first frame.
        rig.Frame(FlowRig.FrameSeconds);
        shaker.StartShake();
        for (int i = 0; i < 50; i++)
        {
            Assert.Greater(shaker.intensity, ShakeTester.StopBelow, "update " + i);
            rig.Frame(FlowRig.FrameSeconds);
        }
        rig.Frame(FlowRig.FrameSeconds);
        Assert.AreEqual(0f, shaker.intensity);
        Assert.AreEqual(Vector3.Zero, shaker.transform.position);
    }

    [Test]
    public void ATimedEffectRemovesItselfAfterItsLifetime()
    {
        TimedGlobeEffect effect = rig.Make("Effect").AddComponent<TimedGlobeEffect>();
        effect.transform.position = new Vector3(0f, 0f, 100f);
        effect.orient = true;
        FlowRig.Send(effect, "Start");
        Assert.AreEqual(1f, Mathf.Abs(Vector3.Dot(effect.transform.up, Vector3.Forward)), 1e-4f,
                        "upright on the globe's radius");
        rig.RunGame(9.9);
        Assert.IsTrue(effect != null);
        rig.RunGame(0.2);
        Assert.IsTrue(effect == null);
    }
}
}
