using AI;
using NUnit.Framework;
using VornaEngine;

namespace Game.FlowTests
{
// The small behaviours of the scene: spinners, the shake button, timed effects and facing, and
// the computer players' blink.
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

    // A second of real time turns it by its speed in the pause, and across a change of speed
    // whose frame still ran at the old scale (from triple speed to the pause: 300 frames' worth).
    [TestCase(GameController.PausedSpeed, GameController.PausedSpeed)]
    [TestCase(GameController.FastSpeed, GameController.PausedSpeed)]
    [TestCase(GameController.NormalSpeed, GameController.FastSpeed)]
    public void TheUpSpinnerTurnsInRealSeconds(float before, float after)
    {
        Time.timeScale = before;
        UpSpinner spinner = rig.Add<UpSpinner>(rig.Make("Spinner"));
        rig.RunReal(0.5);
        rig.SpeedChangeFrame(before, after);
        rig.RunReal(0.5 - FlowRig.FrameSeconds);
        Assert.AreEqual(spinner.speed, spinner.transform.localEulerAngles.y, 0.01f);
    }

    // The fixed steps the engine runs on a frame of that much game time.
    double m_FixedTime;

    void FixedFrame(ForwardSpinner spinner, double gameSeconds, double realSeconds)
    {
        rig.Frame(gameSeconds, realSeconds);
        for (m_FixedTime += gameSeconds; m_FixedTime >= Time.fixedDeltaTime;
             m_FixedTime -= Time.fixedDeltaTime)
            FlowRig.Send(spinner, "FixedUpdate");
    }

    static void SetSpeed(float scale)
    {
        Time.timeScale = scale;
        Time.fixedDeltaTime = GameController.FixedStepAtNormalSpeed * scale;
    }

    // A real-time forward spin keeps its rate in real seconds across a change from triple speed
    // to the pause, whose frame runs 500 fixed steps of the new size.
    [Test]
    public void TheRealTimeForwardSpinnerTurnsInRealSeconds()
    {
        ForwardSpinner spinner = rig.Make("Spinner").AddComponent<ForwardSpinner>();
        spinner.realTime = true;
        spinner.speed = 10f;
        SetSpeed(GameController.FastSpeed);
        for (int i = 0; i < 15; i++)
            FixedFrame(spinner, FlowRig.FrameSeconds * GameController.FastSpeed, FlowRig.FrameSeconds);
        SetSpeed(GameController.PausedSpeed);
        FixedFrame(spinner, FlowRig.FrameSeconds * GameController.FastSpeed, FlowRig.FrameSeconds);
        for (int i = 0; i < 14; i++)
            FixedFrame(spinner, FlowRig.FrameSeconds * GameController.PausedSpeed, FlowRig.FrameSeconds);
        Assert.AreEqual(10f, spinner.transform.localEulerAngles.z, 0.5f);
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

    // The computer player's blink of its alliance: its fades count real seconds, also on the frame
    // the game slows from triple speed to the pause.
    [Test]
    public void TheBlinksFadeOutKeepsItsRealLengthAcrossAChangeOfSpeed()
    {
        AIPlayer player = rig.Make("AIPlayer").AddComponent<AIPlayer>();
        Material highlight = rig.Keep(new Material(GlobeRig.Shader));
        player.highlightMaterial = highlight;
        Time.timeScale = GameController.FastSpeed;
        player.StartBlink();
        Assert.Greater(rig.RunUntil(() => highlight.color.a == 1f, 5.0), 0.0, "faded in");
        Assert.Greater(rig.RunUntil(() => highlight.color.a < 1f, 5.0), 0.0, "held");
        rig.RunReal(1.0);
        rig.SpeedChangeFrame(GameController.FastSpeed, GameController.PausedSpeed);
        rig.RunReal(1.0);
        // Two real seconds and two frames of the five.
        Assert.AreEqual(1f - (2f + 2f * (float)FlowRig.FrameSeconds) / 5f, highlight.color.a, 0.02f);
    }

    // A delayed action counts game seconds: 2 of them at half speed are 4 real ones.
    [Test]
    public void CallLaterRunsAfterItsGameSeconds()
    {
        SceneBootstrap bootstrap = rig.Make("Bootstrap").AddComponent<SceneBootstrap>();
        try
        {
            int runs = 0;
            Time.timeScale = 0.5f;
            bootstrap.CallLater(() => runs++, 2f);
            rig.RunReal(3.9);
            Assert.AreEqual(0, runs);
            rig.RunReal(0.2);
            Assert.AreEqual(1, runs);
            rig.RunReal(4.0);
            Assert.AreEqual(1, runs, "once");
        }
        finally
        {
            SceneBootstrap.Instance = null;
        }
    }

    // A hit wreck of 2 seconds' life is half faded after one and gone after two.
    [Test]
    public void AWreckFadesOverItsLifetimeAndGoes()
    {
        GameObject wreck = rig.Make("Wreck");
        wreck.AddComponent<MeshRenderer>();
        FadingWreck fading = rig.Add<FadingWreck>(wreck);
        fading.hitMaterial = rig.Keep(new Material(GlobeRig.Shader));
        fading.lifetime = 2f;
        fading.Activate(new Vector3(0f, 0f, 3f));
        rig.RunGame(1.0);
        Assert.AreEqual(0.5f, wreck.renderer.material.color.a, 0.02f);
        Assert.AreEqual(3f, wreck.transform.position.z, 0.1f, "drifting");
        rig.RunGame(1.05);
        Assert.IsTrue(wreck == null);
    }

    // While switched on the spawner launches an event effect every 3 to 6 game seconds.
    [Test]
    public void EventEffectsComeThreeToSixSecondsApart()
    {
        RandomEventSpawner spawner = rig.Add<RandomEventSpawner>(rig.Make("Spawner"));
        using (var log = new Toolkit2DTests.LogRecorder())
        {
            rig.RunGame(2.0);
            Assert.AreEqual(0, log.Count(LogLine, RandomEventSpawner.SpawnLine), "switched off");
            spawner.spawnEnabled = true;
            var times = new System.Collections.Generic.List<double>();
            for (double t = 0.0; t < 60.0; t += FlowRig.FrameSeconds)
            {
                rig.Frame(FlowRig.FrameSeconds);
                if (log.Count(LogLine, RandomEventSpawner.SpawnLine) > times.Count)
                    times.Add(t);
            }
            Assert.Greater(times.Count, 9);
            for (int i = 1; i < times.Count; i++)
                Assert.That(times[i] - times[i - 1], Is.InRange(3.0 - 1e-6, 6.0 + FlowRig.FrameSeconds),
                            "effect " + i);
        }
    }

    // The log's type of an ordinary line.
    const int LogLine = 3;

    // A rocket of class c comes from entry c of its prefab array, the upgraded array for an
    // upgraded launch; its carrier goes under the flight parent and into the rocket map.
    [Test]
    public void ALaunchTakesThePrefabOfItsClassAndUpgrade()
    {
        GameObject from = rig.Make("Launcher");
        from.transform.position = new Vector3(0f, 100f, 0f);
        NationLauncher launcher = rig.Add<NationLauncher>(from);
        FlowRig.Send(launcher, "Awake");
        launcher.flightParent = rig.Make("Flights").transform;
        for (int c = 0; c < 3; c++)
        {
            launcher.rocketPrefabs[c] = rig.Make("Rocket" + c);
            launcher.rocketPrefabs[c].AddComponent<GlobeObject>();
            launcher.upgradedRocketPrefabs[c] = rig.Make("Upgraded" + c);
            launcher.upgradedRocketPrefabs[c].AddComponent<GlobeObject>();
        }
        RocketMap.Instance.Reset();
        try
        {
            GlobeObject plain = launcher.FireRocket(new Vector3(50f, 0f, 0f), false, 1, null, null, null);
            GlobeObject upgraded = launcher.FireRocket(new Vector3(0f, 0f, 50f), true, 2, null, null, null);
            Assert.AreEqual("Rocket1", plain.transform.parent.gameObject.name);
            Assert.AreEqual("Upgraded2", upgraded.transform.parent.gameObject.name);
            Assert.AreSame(launcher.flightParent, plain.transform.parent.parent);
            Assert.AreEqual(2, RocketMap.Instance.Active.Count);
            Assert.AreEqual(new Vector3(0f, 100f, 0f), plain.transform.position, "from the launcher");
        }
        finally
        {
            RocketMap.Instance.Reset();
        }
    }
}
}
