using System;
using AI;
using NUnit.Framework;
using VornaEngine;

namespace Game.FlowTests
{
// A nation's rules: reach and launch bands, capacity, the tech tree's updates, hits, the
// invasion rule and the snapshot; and its timed actions counted in game time.
[TestFixture]
public class NationTests
{
    FlowRig rig;
    GlobeRig globe;

    [SetUp]
    public void Start()
    {
        rig = new FlowRig();
        globe = new GlobeRig(rig);
        DecisionMap.Instance.Reset(false);
        Alliance.ClearNamesInUse();
        GameRandom.SetRootSeed(78u);
    }

    [TearDown]
    public void Stop()
    {
        globe.Stop();
        rig.Dispose();
        DecisionMap.Instance.Reset(false);
        Alliance.ClearNamesInUse();
        GameRandom.ClearRootSeed();
    }

    Nation Make(string name, TechTree tree, params int[] counts)
    {
        Nation nation = globe.Nation(name, Vector3.Zero, null);
        rig.Updated(nation);
        nation.SetStateRecord(tree);
        nation.capacity = tree.Capacity;
        nation.health = tree.CountdownStart;
        for (int i = 0; i < counts.Length; i++)
            nation.rocketCounts[i] = counts[i];
        nation.state = Nation.Ready;
        return nation;
    }

    // The alliance a new strategist sets up for itself.
    static Alliance Owner(Alliance.Name name)
    {
        return new AIStrategist(name, new int[4], null).Entry.Alliance;
    }

    static readonly int[] kArmsAll = { 5, 0, 0, 0 };

    [Test]
    public void ReachFollowsTheBandsOfTheRocketsHeld()
    {
        var rows = new[] {
            new { d = 10f, counts = new[] { 1, 1, 1 }, extended = true, reach = false },
            new { d = 10.5f, counts = new[] { 1, 0, 0 }, extended = false, reach = true },
            new { d = 35f, counts = new[] { 1, 0, 0 }, extended = false, reach = true },
            new { d = 36f, counts = new[] { 1, 0, 0 }, extended = false, reach = false },
            new { d = 52f, counts = new[] { 0, 1, 0 }, extended = false, reach = true },
            new { d = 53f, counts = new[] { 0, 1, 0 }, extended = false, reach = false },
            new { d = 76f, counts = new[] { 0, 0, 1 }, extended = false, reach = true },
            new { d = 77f, counts = new[] { 0, 0, 1 }, extended = false, reach = false },
            new { d = 95f, counts = new[] { 0, 0, 1 }, extended = true, reach = true },
            new { d = 96f, counts = new[] { 0, 0, 1 }, extended = true, reach = false },
        };
        foreach (var row in rows)
        {
            Nation nation =
                Make("N" + row.d, row.extended ? new TechTree(kArmsAll) : new TechTree(), row.counts);
            Assert.AreEqual(row.reach, nation.CanReach(new Vector3(row.d, 0f, 0f)), "d = " + row.d);
        }
    }

    [Test]
    public void FireAtLaunchesTheFirstClassHeldOfItsBandAndCountsTheLaunch()
    {
        var rows = new[] {
            new { d = 20f, counts = new[] { 1, 1, 1 }, levels = new[] { 0, 0, 0, 0 }, fired = 0,
                  total = 0.85f },
            new { d = 20f, counts = new[] { 0, 0, 1 }, levels = new[] { 0, 0, 0, 0 }, fired = 2, total = 9f },
            new { d = 40f, counts = new[] { 0, 1, 0 }, levels = new[] { 0, 0, 0, 0 }, fired = 1,
                  total = 4.7f },
            new { d = 40f, counts = new[] { 0, 1, 0 }, levels = new[] { 5, 0, 0, 0 }, fired = 1,
                  total = 14.1f },
            new { d = 40f, counts = new[] { 1, 0, 1 }, levels = new[] { 0, 0, 0, 0 }, fired = 2, total = 9f },
            new { d = 60f, counts = new[] { 1, 1, 0 }, levels = new[] { 0, 0, 0, 0 }, fired = -1,
                  total = 0f },
            new { d = 80f, counts = new[] { 0, 0, 1 }, levels = new[] { 0, 0, 0, 0 }, fired = -1,
                  total = 0f },
            new { d = 97.5f, counts = new[] { 0, 0, 1 }, levels = new[] { 5, 0, 0, 0 }, fired = 2,
                  total = 9f },
            new { d = 98f, counts = new[] { 0, 0, 1 }, levels = new[] { 5, 0, 0, 0 }, fired = -1,
                  total = 0f },
            new { d = 10f, counts = new[] { 1, 1, 1 }, levels = new[] { 0, 0, 0, 0 }, fired = -1,
                  total = 0f },
        };
        NationEventDialog dialog = rig.Make("Dialog").AddComponent<NationEventDialog>();
        foreach (var row in rows)
        {
            string label = "d = " + row.d + " counts " + string.Join(",", row.counts);
            Nation nation = Make("F" + row.d, new TechTree(row.levels), (int[])row.counts.Clone());
            nation.dialog = dialog;
            dialog.launchTotal = 0f;
            bool launched = nation.FireAt(null, new Vector3(row.d, 0f, 0f), null);
            Assert.AreEqual(row.fired >= 0, launched, label);
            Assert.AreEqual(row.total, dialog.launchTotal, 1e-5f, label);
            if (!launched)
            {
                Assert.AreEqual(Nation.Ready, nation.state, label);
                continue;
            }
            Assert.AreEqual(row.counts[row.fired] - 1, nation.rocketCounts[row.fired], label);
            Assert.AreEqual(1, nation.launches, label);
            Assert.AreEqual(Nation.Reloading, nation.state, label);
        }
    }

    // A flying object as the scene holds it: a rocket's component on the tagged object, a heavy
    // weapon's on the tagged object's third ancestor; the target marker under the tagged object
    // (a rocket) or its parent (a weapon).
    GlobeObject Flying(string name, bool weapon, Vector3 position, Alliance.Name owner)
    {
        GameObject root = rig.Make(name);
        GlobeObject flying = root.AddComponent<GlobeObject>();
        flying.launchingAlliance = owner;
        GameObject tagged = root;
        for (int i = 0; weapon && i < 3; i++)
            tagged = rig.Make(name + "Part" + i, tagged.transform);
        tagged.tag = weapon ? GameNames.WeaponTag : GameNames.RocketTag;
        GameObject marker =
            rig.Make(GameNames.TargetMarkerObject, weapon ? tagged.transform.parent : tagged.transform);
        marker.AddComponent<BoxCollider>().enabled = false;
        marker.AddComponent<MeshRenderer>().enabled = false;
        // Moved once built, so that its parts move with it.
        root.transform.position = position;
        return flying;
    }

    static bool Selectable(GlobeObject flying, bool weapon)
    {
        Transform holder = weapon ? flying.transform.GetChild(0).GetChild(0) : flying.transform;
        Transform marker = holder.Find(GameNames.TargetMarkerObject);
        return marker.collider.enabled && marker.renderer.enabled;
    }

    // Eligible: within 42 units, of another alliance, not yet covered, a weapon not blocking. The
    // nearest is intercepted, rockets found before weapons at the same distance; the defence
    // range marks every enemy object in reach, covered or blocking.
    [Test]
    public void TheNearestEligibleFlyingObjectIsIntercepted()
    {
        Nation nation = Make("Defender", new TechTree(), 1, 0, 0);
        nation.alliance = Alliance.Name.Alliance1;
        GlobeObject own = Flying("Own", false, new Vector3(5f, 0f, 0f), Alliance.Name.Alliance1);
        GlobeObject far = Flying("Far", false, new Vector3(42f, 0f, 0f), Alliance.Name.Alliance2);
        GlobeObject covered = Flying("Covered", false, new Vector3(6f, 0f, 0f), Alliance.Name.Alliance2);
        covered.covered = true;
        GlobeObject blocking = Flying("Blocking", true, new Vector3(0f, 7f, 0f), Alliance.Name.Alliance2);
        blocking.blocking = true;
        GlobeObject weapon = Flying("Weapon", true, new Vector3(0f, 0f, 20f), Alliance.Name.Alliance3);
        GlobeObject rocket = Flying("Rocket", false, new Vector3(0f, -20f, 0f), Alliance.Name.Alliance2);

        nation.ShowDefenceRange(true);
        Assert.IsFalse(Selectable(own, false) || Selectable(far, false), "own or out of reach");
        Assert.IsTrue(Selectable(covered, false) && Selectable(blocking, true) && Selectable(weapon, true) &&
                      Selectable(rocket, false));

        Assert.IsTrue(nation.HasInterceptTarget());
        nation.InterceptNearest();
        Assert.AreEqual(1, rocket.interceptorsSent, "the rocket, found first at the same distance");
        Assert.AreEqual(0, weapon.interceptorsSent + covered.interceptorsSent + blocking.interceptorsSent);
        Assert.AreEqual(0, nation.rocketCounts[0]);
        Assert.AreEqual(Nation.Reloading, nation.state);
        Assert.IsFalse(nation.HasInterceptTarget(), "no short-range rocket left");

        // Fifteen game seconds of reload; then, the rocket covered, the weapon is the only one.
        rig.RunGame(Nation.InterceptReloadSeconds + 0.1);
        Assert.AreEqual(Nation.Ready, nation.state);
        nation.rocketCounts[0] = 1;
        nation.InterceptNearest();
        Assert.AreEqual(1, weapon.interceptorsSent);

        nation.ClearDefenceRange();
        Assert.IsFalse(Selectable(rocket, false) || Selectable(covered, false), "the rockets' markers");
        nation.rocketCounts[0] = 1;
        using (var log = new Toolkit2DTests.LogRecorder())
        {
            nation.InterceptNearest();
            Assert.AreEqual(1, log.Count(LogLine, GameNames.NoInterceptTargetText), log.All);
        }
        Assert.AreEqual(1, nation.rocketCounts[0], "nothing left to intercept");
    }

    // The log's type of an ordinary line.
    const int LogLine = 3;

    [Test]
    public void CapacityFollowsHealthAndSheddingTakesLongRangeFirst()
    {
        // Logistics 4: capacity 5 of 12 health.
        Nation nation = Make("C", new TechTree(new[] { 0, 4, 0, 0 }), 1, 1, 3);
        nation.health = 6;
        nation.RecomputeCapacity();
        Assert.AreEqual(3, nation.capacity); // floor(5 / 12 * 6) + 1
        CollectionAssert.AreEqual(new[] { 1, 1, 1 }, nation.rocketCounts);
        nation.health = 12;
        nation.RecomputeCapacity();
        Assert.AreEqual(5, nation.capacity);
        // Health 1, one hit: destroyed with capacity 0 and its rockets kept.
        nation.health = 1;
        nation.RecomputeCapacity();
        Assert.AreEqual(1, nation.capacity);
        nation.rocketCounts[0] = 2;
        int changes = 0;
        nation.Changed += (sender, arguments) => changes++;
        nation.StepCountdown();
        Assert.AreEqual(Nation.Destroyed, nation.state);
        Assert.AreEqual(0, nation.capacity);
        CollectionAssert.AreEqual(new[] { 2, 0, 0 }, nation.rocketCounts);
        Assert.AreEqual(1, changes);
        Assert.AreSame(nation.materials[Nation.DestroyedSlot], nation.mainRenderer.sharedMaterial);
        Assert.IsTrue(nation.markerRenderer.enabled);
        // A destroyed nation ignores hits and raises nothing.
        nation.StepCountdown();
        Assert.AreEqual(1, changes);
        Assert.AreEqual(0, nation.health);
    }

    // The last hit ends a research under way (the branch is free again, nothing completes) and
    // the owner loses the nation; the destroyed nation's border goes.
    [Test]
    public void TheLastHitEndsTheResearchAndTheOwnersHold()
    {
        var tree = new TechTree();
        Nation nation = Make("R", tree);
        Alliance owner = Owner(Alliance.Name.Alliance1);
        owner.AddNation(nation);
        nation.SetStateRecord(tree);
        nation.health = 1;
        nation.StartResearch(null, TechTree.Branches.Logistics);
        Assert.IsFalse(tree.IsIdle(TechTree.Branches.Logistics));
        nation.StepCountdown();
        Assert.AreEqual(Nation.Destroyed, nation.state);
        Assert.IsTrue(tree.IsIdle(TechTree.Branches.Logistics));
        Assert.AreEqual(-1, nation.pendingResearch);
        CollectionAssert.DoesNotContain(owner.MemberList, nation);
        Assert.IsFalse(nation.borderRenderer.enabled);
        Assert.IsNull(nation.borderMaterial);
        rig.RunGame(tree.ResearchTime + 0.5);
        Assert.AreEqual(0, tree.GetLevel(TechTree.Branches.Logistics), "the research never completes");
        Assert.AreEqual(Nation.Destroyed, nation.state);
    }

    [Test]
    public void AHealthBoostOfTheTreeRaisesHealthByHalfRoundedToEven()
    {
        foreach (int[] row in new[] { new[] { 3, 4 }, new[] { 5, 8 }, new[] { 8, 12 }, new[] { 13, 18 } })
        {
            var tree = new TechTree(new[] { 0, 4, 0, 0 });
            Nation nation = Make("H" + row[0], tree);
            nation.health = row[0];
            tree.Advance(TechTree.Branches.Logistics); // countdown start 12 -> 18
            Assert.AreEqual(row[1], nation.health, "from " + row[0]);
        }
    }

    [Test]
    public void StateChangesAndTheOwnerRaiseTheChangeEvent()
    {
        Nation nation = Make("E", new TechTree());
        int changes = 0;
        EventHandler counted = (sender, arguments) =>
        {
            Assert.AreSame(nation, sender);
            changes++;
        };
        nation.Changed += counted;
        var owner = Owner(Alliance.Name.Alliance2);
        nation.SetAlliance(owner);
        Assert.AreEqual(Alliance.Name.Alliance2, nation.AllianceName);
        nation.health = 5;
        nation.StepCountdown();
        Assert.AreEqual(2, changes);
        nation.Changed -= counted;
        nation.StepCountdown();
        Assert.AreEqual(2, changes);
        nation.SetAlliance(null);
        Assert.AreEqual(Alliance.Name.None, nation.AllianceName);
    }

    [Test]
    public void InvasionIsAllowedOnFreeOrFallenTargetsOnly()
    {
        var ownerA = Owner(Alliance.Name.Alliance1);
        var ownerB = Owner(Alliance.Name.Alliance3);
        var rows = new[] {
            new { name = "free", owner = (Alliance)null, state = Nation.NoOwner, allowed = true },
            new { name = "already invaded", owner = (Alliance)null, state = Nation.Invaded, allowed = false },
            new { name = "held", owner = ownerB, state = Nation.Ready, allowed = false },
            new { name = "fallen", owner = ownerB, state = Nation.Destroyed, allowed = true },
            new { name = "own fallen", owner = ownerA, state = Nation.Destroyed, allowed = false },
        };
        foreach (var row in rows)
        {
            Nation attacker = Make("A" + row.name, new TechTree());
            attacker.owner = ownerA;
            attacker.alliance = Alliance.Name.Alliance1;
            Nation target = Make("T" + row.name, new TechTree());
            target.owner = row.owner;
            target.alliance = row.owner != null ? row.owner.AllianceName : Alliance.Name.None;
            target.state = row.state;
            Assert.AreEqual(row.allowed, attacker.StartInvasion(new object(), target), row.name);
            Assert.AreEqual(row.allowed ? Nation.Invading : Nation.Ready, attacker.state, row.name);
        }
    }

    [Test]
    public void ResetReturnsToTheSnapshotAndEndsRunningActions()
    {
        Nation nation = Make("R", new TechTree(), 1, 0, 0);
        nation.SaveInitialState();
        Material saved = nation.materials[0];
        nation.materials[0] = rig.Keep(new Material(GlobeRig.Shader));
        nation.StartBuild(null, 0);
        nation.launches = 3;
        nation.rocketCounts[0] = 4;
        nation.ResetNation(false);
        Assert.AreEqual(Nation.Ready, nation.state);
        CollectionAssert.AreEqual(new[] { 1, 0, 0 }, nation.rocketCounts);
        Assert.AreSame(saved, nation.materials[0]);
        Assert.AreEqual(0, nation.launches);
        rig.RunGame(10.0);
        // The build ended without a rocket.
        CollectionAssert.AreEqual(new[] { 1, 0, 0 }, nation.rocketCounts);
        Assert.IsFalse(nation.abortFlag);
    }

    [Test]
    public void BuildsCountGameTimeAndDoubleBuildsAddTwoBelowCapacity()
    {
        // Defence 3 gives the double build; capacity 4 with Logistics 2.
        var tree = new TechTree(new[] { 0, 2, 0, 3 });
        Nation nation = Make("B", tree);
        float seconds = tree.RocketActionTime0;
        nation.StartBuild(null, 0);
        Assert.AreEqual(Nation.Building, nation.state);
        rig.RunGame(seconds - 0.2);
        Assert.AreEqual(0, nation.rocketCounts[0]);
        rig.RunGame(0.4);
        Assert.AreEqual(2, nation.rocketCounts[0]);
        Assert.AreEqual(Nation.Ready, nation.state);
        // At capacity - 1 only one is added.
        nation.rocketCounts[0] = 3;
        nation.StartBuild(null, 0);
        rig.RunGame(seconds + 0.2);
        Assert.AreEqual(4, nation.rocketCounts[0]);
        // Dismantling at 0 stays at 0.
        nation.StartDismantle(null, 1);
        Assert.AreEqual(Nation.Dismantling, nation.state);
        rig.RunGame(tree.SecondaryActionTime + 0.2);
        Assert.AreEqual(0, nation.rocketCounts[1]);
        Assert.AreEqual(Nation.Ready, nation.state);
    }

    [Test]
    public void ADestroyedTargetTakesThreeTimesAsLongAndComesBackAtHalfHealth()
    {
        var tree = new TechTree(new[] { 0, 4, 0, 0 });
        var ownerA = Owner(Alliance.Name.Alliance1);
        var ownerB = Owner(Alliance.Name.Alliance2);
        Nation attacker = Make("Attacker", tree);
        attacker.owner = ownerA;
        attacker.alliance = Alliance.Name.Alliance1;
        Nation target = Make("Target", new TechTree(), 1, 0, 0);
        target.owner = ownerB;
        target.alliance = Alliance.Name.Alliance2;
        target.state = Nation.Destroyed;
        target.health = 0;
        Assert.IsTrue(attacker.StartInvasion(new object(), target));
        Assert.AreEqual(Nation.Invaded, target.state);
        rig.RunGame(tree.PairActionTime * 3 - 0.5);
        Assert.AreEqual(Nation.Invaded, target.state);
        rig.RunGame(1.0);
        Assert.AreEqual(Nation.Ready, target.state);
        Assert.AreEqual(6, target.health);   // half of 12
        Assert.AreEqual(2, target.capacity); // half of 5, to even
        CollectionAssert.AreEqual(new[] { 0, 0, 0 }, target.rocketCounts);
        Assert.AreEqual(1, attacker.conquests);
        Assert.AreEqual(Alliance.Name.Alliance1, target.alliance);
        Assert.AreSame(attacker.materials[0], target.materials[0]);
    }

    // A conquest shows the conqueror's border on the target, even one a destruction hid; a reset
    // brings back the border the nation started with.
    [Test]
    public void TheBorderFollowsTheConquerorAndComesBackOnReset()
    {
        var tree = new TechTree();
        Nation attacker = Make("BorderAttacker", tree);
        attacker.owner = Owner(Alliance.Name.Alliance1);
        attacker.alliance = Alliance.Name.Alliance1;
        Nation target = Make("BorderTarget", new TechTree(), 1, 0, 0);
        target.owner = Owner(Alliance.Name.Alliance2);
        target.alliance = Alliance.Name.Alliance2;
        Material own = rig.Keep(new Material(GlobeRig.Shader)),
                 conqueror = rig.Keep(new Material(GlobeRig.Shader));
        // The nations' first frame saves their start; the borders are saved after it.
        rig.RunGame(0.2);
        foreach (Nation nation in new[] { attacker, target })
        {
            nation.borderMaterial = nation == attacker ? conqueror : own;
            nation.borderRenderer.sharedMaterial = nation.borderMaterial;
            nation.SaveInitialState();
        }
        while (target.state != Nation.Destroyed)
            target.StepCountdown();
        Assert.IsNull(target.borderMaterial);
        Assert.IsFalse(target.borderRenderer.enabled);
        Assert.IsTrue(attacker.StartInvasion(new object(), target));
        rig.RunGame(tree.PairActionTime * 3 + 0.5);
        Assert.AreEqual(Nation.Ready, target.state);
        Assert.AreSame(conqueror, target.borderMaterial);
        Assert.AreSame(conqueror, target.borderRenderer.sharedMaterial);
        Assert.IsTrue(target.borderRenderer.enabled);
        target.ResetNation(false);
        Assert.AreSame(own, target.borderMaterial);
        Assert.AreSame(own, target.borderRenderer.sharedMaterial);
        Assert.IsTrue(target.borderRenderer.enabled);
    }

    [Test]
    public void ResearchAdvancesTheBranchAndReloadsLastTheirFixedTimes()
    {
        var tree = new TechTree();
        Nation nation = Make("S", tree, 2, 0, 0);
        nation.StartResearch(null, TechTree.Branches.Arms);
        Assert.AreEqual(0, nation.pendingResearch);
        Assert.IsFalse(tree.IsIdle(TechTree.Branches.Arms));
        rig.RunGame(tree.ResearchTime + 0.2);
        Assert.AreEqual(1, tree.GetLevel(TechTree.Branches.Arms));
        Assert.AreEqual(-1, nation.pendingResearch);
        Assert.AreEqual(Nation.Ready, nation.state);

        Assert.IsTrue(nation.FireAt(null, new Vector3(20f, 0f, 0f), null));
        rig.RunGame(Nation.LaunchReloadSeconds - 0.2);
        Assert.AreEqual(Nation.Reloading, nation.state);
        rig.RunGame(0.4);
        Assert.AreEqual(Nation.Ready, nation.state);

        GlobeObject flying = rig.Make("Flying").AddComponent<GlobeObject>();
        nation.Intercept(null, flying);
        Assert.AreEqual(0, nation.rocketCounts[0]);
        Assert.IsTrue(flying.covered);
        rig.RunGame(Nation.InterceptReloadSeconds - 0.2);
        Assert.AreEqual(Nation.Reloading, nation.state);
        rig.RunGame(0.4);
        Assert.AreEqual(Nation.Ready, nation.state);
        // Without a short-range rocket nothing happens.
        nation.Intercept(null, flying);
        Assert.AreEqual(1, flying.interceptorsSent);
    }

    [Test]
    public void TheAbortFlagStaysUpForAFifthOfARealSecond()
    {
        Nation nation = Make("X", new TechTree());
        Time.timeScale = 0.25f;
        nation.StartCoroutine(nation.MakeAbortRoutine());
        Assert.IsTrue(nation.abortFlag);
        double real = rig.RunUntil(() => !nation.abortFlag, 1.0);
        Assert.AreEqual(0.2, real, 0.05);
    }

    // The level's defence ring as the scene builds it: a staged reveal panel with four reach
    // stages, each a ring that its stage component grows.
    GameObject RingSource()
    {
        GameObject source = rig.Make(GameNames.DefenceRingSource);
        StagedRevealPanel panel = source.AddComponent<StagedRevealPanel>();
        panel.value = 0.1f;
        panel.stageComponents = new Behaviour[4];
        panel.stageObjects = new GameObject[4];
        for (int i = 0; i < 4; i++)
        {
            GameObject reach = rig.Make("Reach" + i, source.transform);
            reach.AddComponent<MeshRenderer>().enabled = false;
            RangeRingStage stage = reach.AddComponent<RangeRingStage>();
            stage.enabled = false;
            reach.SetActive(false);
            panel.stageComponents[i] = stage;
            panel.stageObjects[i] = reach;
        }
        return source;
    }

    // Which stages of the nation's live ring are on (C) and which show their ring (O).
    static string Stages(Nation nation)
    {
        StagedRevealPanel panel = nation.defenceRing.GetComponent<StagedRevealPanel>();
        string shown = "";
        for (int i = 0; i < 4; i++)
        {
            GameObject reach = panel.stageObjects[i];
            shown += panel.stageComponents[i].enabled ? "C" : "-";
            shown += reach.activeSelf && reach.GetComponent<Renderer>().enabled ? "O" : "-";
        }
        return shown;
    }

    // The fire order's ring: a stage per class held, one every 0.2 real seconds, the widest shown
    // (the extended reach instead of the long one with the upgrade); clearing it ends the reveal.
    [TestCase(new[] { 1, 0, 0 }, false, "CO------")]
    [TestCase(new[] { 1, 1, 0 }, false, "C-CO----")]
    [TestCase(new[] { 2, 0, 1 }, false, "C---CO--")]
    [TestCase(new[] { 1, 1, 1 }, true, "C-C---CO")]
    public void TheDefenceRingRevealsTheReachOfEachClassHeld(int[] counts, bool extended, string revealed)
    {
        RingSource();
        Time.timeScale = 0.25f;
        Nation nation = Make("R", extended ? new TechTree(kArmsAll) : new TechTree(), counts);
        nation.transform.position = new Vector3(0f, 0f, -100f);
        rig.Make(GameNames.RevealTargetObject);
        nation.ShowDefenceRange(true);
        Assert.IsNotNull(nation.defenceRing);
        Assert.AreNotEqual(GameNames.DefenceRingSource, nation.defenceRing.name);
        Assert.AreEqual(new Vector3(0f, 0f, -100f), nation.defenceRing.transform.position);
        StagedRevealPanel copied = nation.defenceRing.GetComponent<StagedRevealPanel>();
        Assert.AreEqual(nation.defenceRing.transform, copied.stageObjects[3].transform.parent,
                        "the copy's own stages");
        rig.RunReal(0.6);
        Assert.AreEqual(revealed, Stages(nation));
        // The ring lies flat on the globe: it faces the globe's centre.
        Assert.AreEqual(1f, Vector3.Dot(nation.defenceRing.transform.forward, Vector3.Forward), 1e-4f);

        GameObject ring = nation.defenceRing;
        nation.ClearDefenceRange();
        rig.Frame(FlowRig.FrameSeconds);
        Assert.IsTrue(ring == null);
    }

    [Test]
    public void ARingStageGrowsToItsSizeInRealTime()
    {
        GameObject reach = rig.Make("Reach");
        reach.transform.localScale = new Vector3(2f, 2f, 2f);
        RangeRingStage stage = reach.AddComponent<RangeRingStage>();
        stage.enabled = false;
        rig.Updated(stage);
        ((IRevealStage)stage).RevealValue = 0.4f;
        stage.enabled = true;
        Assert.AreEqual(Vector3.Zero, reach.transform.localScale);
        Time.timeScale = 0.5f;
        rig.RunReal(0.2);
        Assert.AreEqual(1f, reach.transform.localScale.x, 0.1f);
        rig.RunReal(0.4);
        Assert.AreEqual(new Vector3(2f, 2f, 2f), reach.transform.localScale);
        Time.timeScale = 0f;
        stage.enabled = false;
        stage.enabled = true;
        FlowRig.Send(stage, "Update");
        Assert.AreEqual(Vector3.Zero, reach.transform.localScale, "holds while the game is stopped");
    }
}
}
