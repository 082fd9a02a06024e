using AI;
using NUnit.Framework;
using Gestures;
using VornaEngine;

namespace Game.FlowTests
{
// The menu camera's viewpoints, turns, swipes and its speeds under the slow motion.
[TestFixture]
public class MenuOrbitTests
{
    FlowRig rig;
    MenuOrbit orbit;
    GameController controller;

    [SetUp]
    public void Start()
    {
        rig = new FlowRig();
        controller = rig.Make("Controller").AddComponent<GameController>();
        controller.allianceOrder =
            new[] { Alliance.Name.Alliance1, Alliance.Name.Alliance2, Alliance.Name.Alliance3 };
        orbit = rig.Add<MenuOrbit>(rig.Make("MenuCamera"));
        orbit.controller = controller;
        orbit.autoSpin = false;
    }

    [TearDown]
    public void Stop()
    {
        rig.Dispose();
    }

    [Test]
    public void EachAllianceHasItsViewpoint()
    {
        float[] pitches = { 36.8f, 42.6f,       37.2f,       55f,   19.2f, -25.200012f,
                            32.2f, -11.200012f, -26.399994f, 33.9f, 32.2f };
        float[] yaws = { 8.3f, 269f, 145.6f, 207.8f, 194.6f, 248.2f, 168.6f, 323f, 137.6f, 235.7f, 217.5f };
        for (int a = 1; a <= GameController.AllianceCount; a++)
            Assert.AreEqual(new Vector3(pitches[a - 1], yaws[a - 1], 0f), MenuOrbit.Viewpoint(a),
                            "alliance " + a);
    }

    [Test]
    public void AnUnknownAllianceShowsTheFirstButKeepsTheOldTarget()
    {
        orbit.TurnToAlliance(3, 1f);
        Assert.AreEqual(1, orbit.TurnToAlliance(0, 1f));
        Assert.AreEqual(MenuOrbit.Viewpoint(3), orbit.targetAngles);
        Assert.IsTrue(orbit.turning);
    }

    [Test]
    public void TheTurnTakesTheShorterWayRound()
    {
        orbit.transform.localEulerAngles = new Vector3(10f, 350f, 0f);
        orbit.TurnToAlliance(1, 1f);
        Assert.AreEqual(-10f, orbit.startAngles.y, 1e-3f);
        rig.RunReal(1.1);
        Assert.IsFalse(orbit.turning);
        // The last step lerps from before its increment: a frame's share of the turn short.
        Assert.AreEqual(8.3f, orbit.angles.y, 18.3f / 30f + 0.01f);
    }

    [Test]
    public void OnlyTheAllianceSelectionAnswersSwipes()
    {
        controller.currentScreen = GameController.MainMenuScreen;
        orbit.OnSwipe(new SwipeGesture { Direction = CompassDirection.Left });
        Assert.AreEqual(0, controller.selectedAlliance);
        controller.currentScreen = GameController.AllianceScreen;
        orbit.OnSwipe(new SwipeGesture { Direction = CompassDirection.UpLeft });
        Assert.AreEqual(2, controller.selectedAlliance);
        orbit.OnSwipe(new SwipeGesture { Direction = CompassDirection.Right });
        Assert.AreEqual(1, controller.selectedAlliance);
        orbit.OnSwipe(new SwipeGesture { Direction = CompassDirection.Up });
        Assert.AreEqual(1, controller.selectedAlliance);
    }

    [Test]
    public void UnderTheSlowMotionTurnAndSpinKeepTheirRealSpeedAndTheZoomNearlyStops()
    {
        Time.timeScale = GameController.PausedSpeed;
        orbit.distance = MenuOrbit.FarDistance;
        orbit.TurnToAlliance(2, 1f);
        rig.RunReal(1.1);
        Assert.IsFalse(orbit.turning);
        Assert.Greater(orbit.distance, MenuOrbit.FarDistance - 1f);

        orbit.autoSpin = true;
        float yaw = orbit.angles.y;
        rig.RunReal(1.0);
        Assert.AreEqual(yaw + orbit.spinSpeed, orbit.angles.y, 0.01f);
        Assert.AreEqual(orbit.distance, (orbit.transform.position - Vector3.Zero).magnitude, 1f,
                        "the camera sits on the orbit");
    }

    // The frame on which the game slows from triple speed to the pause ran at triple speed: the
    // turn and the spin count its real length, not its game time over the new scale.
    [Test]
    public void ATurnAndTheSpinKeepTheirRealLengthAcrossAChangeOfSpeed()
    {
        Time.timeScale = GameController.FastSpeed;
        orbit.TurnToAlliance(2, 1f);
        rig.RunReal(0.5);
        rig.SpeedChangeFrame(GameController.FastSpeed, GameController.PausedSpeed);
        Assert.IsTrue(orbit.turning, "half the turn is left");
        Assert.AreEqual(0.5f + (float)FlowRig.FrameSeconds, orbit.turnElapsed, 1e-4f);
        double rest = rig.RunUntil(() => !orbit.turning, 2.0);
        Assert.AreEqual(0.5 - FlowRig.FrameSeconds, rest, 1.5 * FlowRig.FrameSeconds);

        orbit.autoSpin = true;
        float yaw = orbit.angles.y;
        rig.SpeedChangeFrame(GameController.PausedSpeed, GameController.FastSpeed);
        rig.SpeedChangeFrame(GameController.FastSpeed, GameController.PausedSpeed);
        Assert.AreEqual(yaw + 2f * (float)FlowRig.FrameSeconds * orbit.spinSpeed, orbit.angles.y, 1e-3f);
    }
}
}
