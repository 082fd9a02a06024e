using NUnit.Framework;

namespace Game.FlowTests
{
[TestFixture]
public class StateBoundBehaviourTests
{
    Scene scene;
    StateBoundProbe probe;

    [SetUp]
    public void Start()
    {
        scene = new Scene();
        probe = scene.Make("Probe").AddComponent<StateBoundProbe>();
    }

    [TearDown]
    public void Stop()
    {
        scene.DestroyAll();
    }

    [Test]
    public void StatesBindTheirOwnMethodsAndRunEntryAndExit()
    {
        probe.state = "Walking";
        probe.gameObject.SendMessage("Update");
        probe.state = "Idle";
        probe.gameObject.SendMessage("Update");
        probe.gameObject.SendMessage("LateUpdate");
        CollectionAssert.AreEqual(new[] { "enter Walking", "update Walking", "exit Walking", "enter Idle" },
                                  probe.calls);
    }

    [Test]
    public void AStateSeenBeforeReusesItsBindings()
    {
        probe.state = "Walking";
        int searches = probe.MethodSearches;
        probe.state = "Idle";
        int idleSearches = probe.MethodSearches - searches;
        probe.state = "Walking";
        probe.state = "Idle";
        Assert.AreEqual(11, idleSearches, "nine hooks, entry and exit");
        Assert.AreEqual(searches + idleSearches, probe.MethodSearches);
    }
}
}
