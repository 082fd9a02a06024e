using NUnit.Framework;
using VornaEngine;

namespace Toolkit2DTests
{
// The behaviour switch, the chase camera and the hop demo.
[TestFixture]
public class DemoBehaviourTests : UIFixture
{
    [SetUp]
    public void FirstFrame()
    {
        Frame();
    }

    plkHopDemo Hop()
    {
        GameObject holder = Make("Hopper");
        holder.AddComponent<Rigidbody>().useGravity = false;
        plkTextMesh score = Make("Score").AddComponent<plkTextMesh>();
        score.transform.parent = holder.transform;
        score.transform.localPosition = new Vector3(0f, 2f, 0f);
        plkHopDemo hop = holder.AddComponent<plkHopDemo>();
        hop.scoreLabel = score;
        hop.titleLabel = Make("Title").AddComponent<plkTextMesh>();
        UIDemoBaseTests.StartBehaviour(hop);
        return hop;
    }

    void HopFrame(plkHopDemo hop, int key)
    {
        Frame(() =>
              {
                  if (key != 0)
                      Native.SetKey(key, true);
                  hop.ReadInput();
                  if (key != 0)
                      Native.SetKey(key, false);
              });
    }

    [Test]
    public void TheHopDemoHopsRightAndLeftOnTheArrowKeysOncePerInterval()
    {
        plkHopDemo hop = Hop();
        Assert.IsNull(hop.scoreLabel.transform.parent, "the label is detached");
        Assert.AreEqual(plkHopDemo.Heading, hop.titleLabel.text);
        Assert.IsTrue(hop.scoreLabel.text == plkHopDemo.KeyInstructions ||
                      hop.scoreLabel.text == plkHopDemo.TouchInstructions);

        HopFrame(hop, plkHopDemo.LeftKey);
        Assert.AreEqual(-1f, hop.direction);
        Assert.IsTrue(hop.started);
        Assert.AreEqual(plkHopDemo.PlayingHeading, hop.titleLabel.text);
        Assert.AreEqual("0", hop.scoreLabel.text);
        hop.ApplyHop();
        Assert.AreEqual(1f, hop.cooldown);
        Assert.AreEqual(0f, hop.direction);
        Assert.IsFalse(hop.CanHop);

        HopFrame(hop, plkHopDemo.RightKey);
        Assert.AreEqual(0f, hop.direction, "no hop while cooling down");
        for (int i = 0; i < 60; i++)
            HopFrame(hop, 0);
        Assert.IsTrue(hop.CanHop);
        HopFrame(hop, plkHopDemo.RightKey);
        Assert.AreEqual(1f, hop.direction);

        hop.transform.position = new Vector3(3f, 4f, 0f);
        HopFrame(hop, 0);
        Assert.AreEqual(new Vector3(3f, 6f, 0f), hop.scoreLabel.transform.position, "the label follows");
    }

    [TestCase(100f, -1f)]
    [TestCase(480f, 1f)]
    [TestCase(700f, 1f)]
    public void ATouchHopsTowardsItsHalfOfTheScreen(float x, float expected)
    {
        plkHopDemo hop = Hop();
        Timeline("0 touch-began 0 " + x + " 300\n1 touch-ended 0 " + x + " 300");
        HopFrame(hop, 0);
        Assert.AreEqual(expected, hop.direction);
        Frame();
    }

    [Test]
    public void AHitRemovesWhatItHitAndCountsIt()
    {
        plkHopDemo hop = Hop();
        GameObject crate = Make("Crate");
        hop.HandleHit(crate.AddComponent<BoxCollider>());
        Native.RunDelayedCalls();
        Assert.IsTrue(crate == null);
        Assert.AreEqual(1, hop.score);
        Assert.AreEqual("1", hop.scoreLabel.text);
    }

    [Test]
    public void AHopDemoWithoutAScoreLabelSwitchesItselfOff()
    {
        plkHopDemo hop = Make("Hopper").AddComponent<plkHopDemo>();
        UIDemoBaseTests.StartBehaviour(hop);
        Assert.IsFalse(hop.enabled);
        Assert.AreEqual(1, log.Count(LogRecorder.ErrorType, "no score label"));
    }

    [Test]
    public void TheSwitchHoldsItsTargetOffAndLeavesADisabledOneAlone()
    {
        GameObject holder = Make("Switched");
        plkUIDemoSpinner target = holder.AddComponent<plkUIDemoSpinner>();
        plkBehaviourSwitch sw = holder.AddComponent<plkBehaviourSwitch>();
        sw.targetBehaviour = target;
        UIDemoBaseTests.StartBehaviour(sw);
        Assert.IsFalse(target.enabled);
        sw.DisableTarget();
        Assert.IsFalse(target.enabled);
        sw.EnableTarget();
        Assert.IsTrue(target.enabled);
        Assert.AreEqual(0, log.Count(LogRecorder.ErrorType, "plkBehaviourSwitch"), log.All);

        plkBehaviourSwitch empty = Make("Empty").AddComponent<plkBehaviourSwitch>();
        UIDemoBaseTests.StartBehaviour(empty);
        Assert.IsFalse(empty.enabled);
        Assert.AreEqual(1, log.Count(LogRecorder.ErrorType, "no target behaviour"));
    }

    [TestCase(10f, 1f)]
    [TestCase(20f, 1f)]
    [TestCase(30f, 0.8f)]
    [TestCase(40f, 0.6f)]
    [TestCase(80f, 0.6f)]
    public void TheChaseCameraZoomsOutWithTheTargetsSpeed(float speed, float zoom)
    {
        GameObject holder = Make("Chase");
        holder.AddComponent<Camera>();
        plkCamera view = holder.AddComponent<plkCamera>();
        plkChaseCamera chase = holder.AddComponent<plkChaseCamera>();
        chase.toolkitCamera = view;
        GameObject target = Make("Target");
        Rigidbody body = target.AddComponent<Rigidbody>();
        body.useGravity = false;
        body.velocity = new Vector3(0f, speed, 0f);
        chase.target = target.transform;
        for (int i = 0; i < 180; i++)
            Frame(() => chase.FollowTarget());
        Assert.AreEqual(zoom, view.zoom, 1e-3f);
        Assert.AreEqual(0f, holder.transform.position.x, 1e-3f);
    }
}
}
