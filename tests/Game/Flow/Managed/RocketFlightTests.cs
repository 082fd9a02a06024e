using System.Collections;
using AI;
using NUnit.Framework;
using VornaEngine;

namespace Game.FlowTests
{
// Rockets over the globe: the flight curve, lift-off, staging, hits and removal, the missile's
// warning and arrival, and the strike's damage rings on the colour map.
[TestFixture]
public class RocketFlightTests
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
        GameRandom.SetRootSeed(80u);
    }

    [TearDown]
    public void Stop()
    {
        RocketMap.Instance.Reset();
        globe.Stop();
        rig.Dispose();
        DecisionMap.Instance.Reset(false);
        Alliance.ClearNamesInUse();
        GameRandom.ClearRootSeed();
    }

    // A rocket of the type in a launch frame at the point, the frame facing the target.
    T Launched<T>(Vector3 from, Vector3 target)
        where T : Rocket
    {
        GameObject holder = rig.Make("Effects");
        GameObject frame = rig.Make("Frame", holder.transform);
        frame.transform.position = from;
        frame.transform.LookAt(target, from.sqrMagnitude > 0f ? from.normalized : Vector3.Up);
        GameObject body = rig.Make("Rocket", frame.transform);
        body.transform.localPosition = Vector3.Zero;
        body.transform.localRotation = Quaternion.Identity;
        T rocket = body.AddComponent<T>();
        rocket.model = rig.Make("Model", body.transform).transform;
        rocket.model.localRotation = Quaternion.Identity;
        // Its start (Prepare, and a missile's Init) comes with the frame's delayed calls.
        Native.RunDelayedCalls();
        return rocket;
    }

    // The curve as written: sine arc, cosine-eased depth mixed in by H / 55.
    static Vector3 Expected(Vector3 end, float h, float t)
    {
        double pi = 3.1415927f;
        double x = end.x * t;
        double y = h * System.Math.Sin(pi * t);
        double eased = end.z * 0.5 * System.Math.Cos(pi * t + pi) + end.z * 0.5;
        double c = System.Math.Min(1.0, h * 0.018181818f);
        double linear = end.z * t;
        return new Vector3((float)x, (float)y, (float)(linear + (eased - linear) * c));
    }

    [Test]
    public void TheCurveArcsAndEasesByTheDistance()
    {
        foreach (float d in new[] { 20f, 200f })
        {
            Rocket rocket = Launched<Rocket>(Vector3.Zero, new Vector3(0f, 0f, d));
            rocket.SetTarget(new Vector3(0f, 0f, d));
            Assert.AreEqual(d * 0.4f + 5f, rocket.arcHeight, 1e-4f);
            Assert.AreEqual(d, rocket.endPoint.z, 1e-3f);
            foreach (float t in new[] { 0.1f, 0.25f, 0.5f, 0.8f, 0.9f })
            {
                Vector3 got = rocket.CurvePoint(t), want = Expected(rocket.endPoint, rocket.arcHeight, t);
                Assert.AreEqual(want.y, got.y, 1e-3f, "d " + d + " t " + t);
                Assert.AreEqual(want.z, got.z, 1e-3f, "d " + d + " t " + t);
            }
            Assert.AreEqual(0f, rocket.CurvePoint(0f).z, 1e-4f);
            Assert.AreEqual(d, rocket.CurvePoint(1f).z, 1e-3f);
        }
    }

    [Test]
    public void AFlightOfSpeedOneTakesASecondAndTheModelGrowsAndShrinks()
    {
        Rocket rocket = Launched<Rocket>(Vector3.Zero, new Vector3(0f, 0f, 50f));
        rocket.model.localScale = Vector3.One;
        rocket.Prepare();
        Assert.AreEqual(0f, rocket.model.localScale.x);
        rocket.SetTarget(new Vector3(0f, 0f, 50f));
        IEnumerator lift = rocket.LaunchAfter(0f);
        lift.MoveNext();
        Assert.IsTrue(rocket.flying);
        rig.Updated(rocket);
        rig.frameSeconds = 0.02;
        rig.RunGame(0.06);
        Assert.AreEqual(0.06f * 8f + 0.2f, rocket.model.localScale.x, 0.02f);
        rig.RunGame(0.9);
        Assert.Less(rocket.model.localScale.x, 0.6f);
        rig.RunGame(0.06);
        Assert.AreEqual(1f, rocket.progress);
        Assert.AreEqual(50f, rocket.transform.position.z, 0.01f);
    }

    [Test]
    public void TheLiftOffDelayRunsInRealTimeAndAPausedGameEndsItAtTheNextFrame()
    {
        Rocket rocket = Launched<Rocket>(Vector3.Zero, new Vector3(0f, 0f, 50f));
        rocket.SetTarget(new Vector3(0f, 0f, 50f));
        // At double speed a frame of 0.1 real seconds is 0.2 game seconds.
        Time.timeScale = 2f;
        IEnumerator lift = rocket.LaunchAfter(0.45f);
        Assert.IsTrue(lift.MoveNext());
        for (int frame = 1; frame <= 4; frame++)
        {
            rig.Frame(0.2, 0.1);
            Assert.IsTrue(lift.MoveNext(), "frame " + frame);
            Assert.IsFalse(rocket.flying, "frame " + frame);
        }
        rig.Frame(0.2, 0.1);
        Assert.IsFalse(lift.MoveNext());
        Assert.IsTrue(rocket.flying, "after 0.5 real seconds, a whole game second");

        Rocket paused = Launched<Rocket>(Vector3.Zero, new Vector3(0f, 0f, 50f));
        paused.SetTarget(new Vector3(0f, 0f, 50f));
        Time.timeScale = 0f;
        lift = paused.LaunchAfter(10f);
        Assert.IsTrue(lift.MoveNext());
        Assert.IsFalse(paused.flying);
        rig.Frame(0.0, 0.1);
        Assert.IsFalse(lift.MoveNext());
        Assert.IsTrue(paused.flying);
    }

    [Test]
    public void StagesSeparateAtAQuarterAndAHalfAndTheFairingHalvesPartOpposite()
    {
        Rocket rocket = Launched<Rocket>(Vector3.Zero, new Vector3(0f, 0f, 50f));
        rocket.stages = new[] { rig.Make("Stage0", rocket.transform), rig.Make("Stage1", rocket.transform) };
        rocket.stageDebris = new[] { rocket.stages[0].AddComponent<StageDebris>(),
                                     rocket.stages[1].AddComponent<StageDebris>() };
        rocket.fairings =
            new[] { rig.Make("FairingA", rocket.transform), rig.Make("FairingB", rocket.transform) };
        rocket.fairingDebris = new[] { rocket.fairings[0].AddComponent<StageDebris>(),
                                       rocket.fairings[1].AddComponent<StageDebris>() };
        rocket.stagesLeft = 2;
        rocket.fairingPending = true;
        rocket.SetTarget(new Vector3(0f, 0f, 50f));
        rocket.flying = true;
        rig.Updated(rocket);
        rig.frameSeconds = 0.01;
        rig.RunGame(0.24);
        Assert.AreEqual(2, rocket.stagesLeft);
        rig.RunGame(0.03);
        Assert.AreEqual(1, rocket.stagesLeft);
        Assert.IsTrue(rocket.stageDebris[1].released);
        Assert.IsNull(rocket.stages[1].transform.parent);
        rig.RunGame(0.26);
        Assert.AreEqual(0, rocket.stagesLeft);
        Assert.IsTrue(rocket.stageDebris[0].released);
        rig.RunGame(0.3);
        Assert.IsTrue(rocket.split);
        Vector3 a = rocket.fairingDebris[0].velocity, b = rocket.fairingDebris[1].velocity;
        Assert.Greater(a.magnitude, 0f);
        Assert.AreEqual(0f, (a + b).magnitude, 1e-3f);

        // One frame from below a quarter to above a half: stage 0 goes, stage 1 stays.
        Rocket jumper = Launched<Rocket>(Vector3.Zero, new Vector3(0f, 0f, 50f));
        jumper.stages = new[] { rig.Make("J0", jumper.transform), rig.Make("J1", jumper.transform) };
        jumper.stageDebris = new[] { jumper.stages[0].AddComponent<StageDebris>(),
                                     jumper.stages[1].AddComponent<StageDebris>() };
        jumper.stagesLeft = 2;
        jumper.SetTarget(new Vector3(0f, 0f, 50f));
        jumper.flying = true;
        jumper.progress = 0.2f;
        rig.Updated(jumper);
        rig.Frame(0.4);
        Assert.AreEqual(0, jumper.stagesLeft);
        Assert.IsTrue(jumper.stageDebris[0].released);
        Assert.IsFalse(jumper.stageDebris[1].released);
    }

    [Test]
    public void TheTrajectoryRunsFromTheLaunchPointToTheEndPoint()
    {
        Rocket rocket = Launched<Rocket>(new Vector3(0f, 101f, 0f), new Vector3(30f, 96f, 0f));
        rocket.trajectoryLine = rocket.gameObject.AddComponent<LineRenderer>();
        rocket.SetTarget(new Vector3(30f, 96f, 0f));
        rocket.DrawTrajectory();
        Assert.AreEqual(
            0f,
            (rocket.transform.TransformPoint(rocket.CurvePoint(0f)) - new Vector3(0f, 101f, 0f)).magnitude,
            1e-3f);
        Assert.AreEqual(
            0f,
            (rocket.transform.TransformPoint(rocket.CurvePoint(1f)) - new Vector3(30f, 96f, 0f)).magnitude,
            1e-2f);
    }

    [Test]
    public void HitsRemoveAndAHeavyMissileShedsItsPartsFromTheLast()
    {
        Rocket rocket = Launched<Rocket>(Vector3.Zero, new Vector3(0f, 0f, 10f));
        Assert.AreEqual(1, rocket.hitsLeft);
        rocket.CountInterceptor();
        Assert.IsTrue(rocket.IsCovered);
        GameObject frame = rocket.transform.parent.gameObject;
        rocket.TakeHit();
        Assert.IsFalse(rocket.IsAlive);
        Native.RunDelayedCalls();
        Assert.IsTrue(frame == null);

        HeavyMissile heavy = Launched<HeavyMissile>(Vector3.Zero, new Vector3(0f, 0f, 10f));
        RocketMap.Instance.Reset();
        RocketMap.Instance.AddRocketEntry(heavy, null, null, new Vector3(0f, 0f, 10f));
        heavy.parts = new GameObject[5];
        for (int i = 0; i < 5; i++)
            heavy.parts[i] = rig.Make("Part" + i, heavy.transform);
        heavy.Init();
        Assert.AreEqual(5, heavy.hitsLeft);
        for (int hit = 0; hit < 4; hit++)
        {
            heavy.TakeHit();
            Native.RunDelayedCalls();
            Assert.IsTrue(heavy.parts[4 - hit] == null, "hit " + hit);
            Assert.IsTrue(heavy.parts[3 - hit] != null, "hit " + hit);
            Assert.IsTrue(heavy.IsAlive);
        }
        for (int i = 0; i < 4; i++)
            heavy.CountInterceptor();
        Assert.IsFalse(heavy.IsCovered);
        heavy.CountInterceptor();
        Assert.IsTrue(heavy.IsCovered);
        heavy.TakeHit();
        Assert.IsFalse(heavy.IsAlive);
        // Destroyed by interceptors, it leaves the rocket map as a plain missile does.
        Assert.AreEqual(0, RocketMap.Instance.Active.Count);
        heavy.ResetHits();
        Assert.AreEqual(5, heavy.hitsLeft);
    }

    // One nation's colour over the whole globe, or only in a patch of texels about (u, v).
    NationPicker Map(Nation nation, bool island)
    {
        Color land = new Color(0.8f, 0.2f, 0.2f, 1f), sea = new Color(0f, 0f, 1f, 1f);
        Texture2D map = globe.Texture(256, 128, island ? sea : land);
        if (island)
        {
            for (int y = 63; y <= 65; y++)
            {
                for (int x = 127; x <= 129; x++)
                    map.SetPixel(x, y, land);
            }
            map.Apply();
        }
        globe.Globe(100f, map);
        GameObject centre = rig.Make("Centre");
        centre.tag = GameNames.GlobeCentreTag;
        GameObject holder = rig.Make("Picker");
        holder.tag = GameNames.NationPickerTag;
        NationPicker picker = holder.AddComponent<NationPicker>();
        picker.nations = new[] { nation };
        picker.nationColours = new[] { Color32.FromColor(land) };
        GameObject sites = rig.Make("Sites");
        sites.tag = GameNames.SiteRegistryTag;
        sites.AddComponent<SiteRegistry>();
        return picker;
    }

    [Test]
    public void AStrikeTakesSixteenPointsFromANationUnderEveryProbeOrUnderTheCentreOnly()
    {
        foreach (bool island in new[] { false, true })
        {
            Nation target = globe.Nation("Target" + island, GlobeRig.PointAt(0.5f, 0.5f, 101f), null);
            Map(target, island);
            target.SetStateRecord(new TechTree());
            target.state = Nation.Ready;
            target.health = 40;
            Vector3 p = GlobeRig.PointAt(0.5f, 0.5f, 100.5f);
            Missile missile = Launched<Missile>(GlobeRig.PointAt(0.45f, 0.5f, 101f), p);
            missile.Impact(p, true);
            Assert.AreEqual(24, target.health, island ? "island" : "mainland");
            Assert.IsFalse(missile.IsAlive);
            globe.Stop();
            rig.Dispose();
            rig = new FlowRig();
            globe = new GlobeRig(rig);
        }
    }

    [Test]
    public void WithTheCentreOverTheSeaOnlyRingPointsOnLandDealDamage()
    {
        Nation coast = globe.Nation("Coast", GlobeRig.PointAt(0.52f, 0.5f, 101f), null);
        NationPicker picker = Map(coast, false);
        // Sea up to two texels east of the strike, the coast's land beyond.
        Texture2D map = (Texture2D)GameObject.Find(GameNames.GlobeObject)
                            .GetComponent<Renderer>()
                            .sharedMaterial.mainTexture;
        Color sea = new Color(0f, 0f, 1f, 1f);
        for (int y = 0; y < 128; y++)
        {
            for (int x = 0; x <= 129; x++)
                map.SetPixel(x, y, sea);
        }
        map.Apply();
        Assert.IsNull(picker.PickAtRay(GlobeRig.PointAt(0.5f, 0.5f, 101.5f)));
        coast.SetStateRecord(new TechTree());
        coast.state = Nation.Ready;
        coast.health = 40;
        Vector3 p = GlobeRig.PointAt(0.5f, 0.5f, 100.5f);
        Missile missile = Launched<Missile>(GlobeRig.PointAt(0.45f, 0.5f, 101f), p);
        missile.Impact(p, true);
        // Some ring points lie on the coast; none of the centre's 4 points, nor any miss, reach it.
        Assert.Greater(40 - coast.health, 0);
        Assert.Less(40 - coast.health, 3 * 2 + 6 * 1);
    }

    [Test]
    public void AHeavyMissileTakesItsRingsAndTheMissileRings()
    {
        Nation target = globe.Nation("Target", GlobeRig.PointAt(0.5f, 0.5f, 101f), null);
        Map(target, false);
        target.SetStateRecord(new TechTree());
        target.state = Nation.Ready;
        target.health = 400;
        Vector3 p = GlobeRig.PointAt(0.5f, 0.5f, 100.5f);
        HeavyMissile heavy = Launched<HeavyMissile>(GlobeRig.PointAt(0.45f, 0.5f, 101f), p);
        heavy.Impact(p, true);
        Assert.AreEqual(400 - 312 - 16, target.health);
    }

    // Paints as the plain procedure does: texel by texel, an upload per crater.
    public class TexelByTexelPainter : CraterPainter
    {
        public override bool Paint(Vector3 point)
        {
            Vector2 uv;
            if (!GlobeBrush.HitGlobe(point, out uv))
                return false;
            var texture = (Texture2D)globeRenderer.sharedMaterial.GetMainTexture();
            GlobeBrush.PaintTexels(texture, uv, HalfSize, Rule);
            texture.Apply();
            return true;
        }

        public override void BeginStrike()
        {
        }

        public override void EndStrike()
        {
        }
    }

    // A heavy strike over one nation whose land has a crater layer of alpha 0 but for a streak of
    // old marks: its craters and its damage, in bulk and one by one.
    [TestCase(0.5f, TestName = "AtTheEquator")]
    [TestCase(0.93f, TestName = "NearAPole")]
    public void AHeavyStrikeInBulkLeavesThePixelsAndDamageOfPaintingOneByOne(float v)
    {
        Color land = new Color(0.8f, 0.2f, 0.2f, 0f);
        Texture2D map = globe.Texture(256, 128, land);
        for (int x = 100; x < 160; x++)
            map.SetPixel(x, Mathf.RoundToInt(v * 127f) - 3, new Color(0.8f, 0.2f, 0.2f, 0.3f));
        map.Apply();
        Color32[] before = map.GetPixels32();
        GameObject shown = globe.Globe(100f, map);
        Nation target = globe.Nation("Target", GlobeRig.PointAt(0.5f, v, 101f), null);
        target.SetStateRecord(new TechTree());
        GameObject holder = rig.Make("Picker");
        NationPicker picker = holder.AddComponent<NationPicker>();
        picker.nations = new[] { target };
        picker.nationColours = new[] { Color32.FromColor(land) };
        Vector3 p = GlobeRig.PointAt(0.5f, v, 100.5f);
        Quaternion facing = Quaternion.FromToRotation(Vector3.Up, p.normalized);

        var painted = new Color32[2][];
        var health = new int[2];
        for (int form = 0; form < 2; form++)
        {
            CraterPainter painter =
                form == 0 ? holder.AddComponent<CraterPainter>() : holder.AddComponent<TexelByTexelPainter>();
            painter.globeRenderer = shown.GetComponent<Renderer>();
            map.SetPixels32(before);
            map.Apply();
            target.health = 1000;
            target.state = Nation.Ready;
            var services = new ImpactDamage.Services { picker = picker, painter = painter };
            painter.BeginStrike();
            ImpactDamage.Strike(services, p, p, facing, 4f, ImpactDamage.HeavyRings);
            ImpactDamage.Strike(services, p, p, facing, 4f, ImpactDamage.MissileRings);
            // Nothing reaches the texture before the strike ends.
            if (form == 0)
                Assert.AreEqual(before, map.GetPixels32());
            painter.EndStrike();
            painted[form] = map.GetPixels32();
            health[form] = target.health;
            Object.DestroyImmediate(painter);
        }
        Assert.AreEqual(painted[1], painted[0]);
        Assert.AreEqual(health[1], health[0]);
        // Every probe sees the land under the strike's own craters: the heavy rings' 312 points
        // and the missile's 16.
        Assert.AreEqual(328, 1000 - health[0]);
        int changed = 0;
        for (int i = 0; i < before.Length; i++)
            changed += before[i].a != painted[0][i].a ? 1 : 0;
        Assert.Greater(changed, 1000);
    }

    [Test]
    public void AMissileWarnsOnceFortyTwoUnitsOutAndStrikesAtNinetyEightPercent()
    {
        Nation target = globe.Nation("Target", GlobeRig.PointAt(0.5f, 0.5f, 101f), null);
        Map(target, false);
        target.SetStateRecord(new TechTree());
        target.health = 400;
        target.state = Nation.Ready;
        Vector3 p = GlobeRig.PointAt(0.5f, 0.5f, 100.5f);
        Vector3 from = GlobeRig.PointAt(0.36f, 0.5f, 101f);
        Missile missile = Launched<Missile>(from, p);
        missile.Init();
        missile.Launch(p, null, target);
        Assert.AreEqual(1f - Mathf.Min(42f / missile.distance, 1f), missile.warnAt, 1e-5f);
        Assert.GreaterOrEqual(missile.speed, 0.9f);
        Assert.Less(missile.speed, 1.1f);
        rig.Updated(missile);
        rig.frameSeconds = 0.01;
        double real = rig.RunUntil(() => missile.flying, 0.5);
        Assert.GreaterOrEqual(real, 0.0);
        rig.RunUntil(() => float.IsPositiveInfinity(missile.warnAt), 2.0);
        Assert.IsTrue(float.IsPositiveInfinity(missile.warnAt));
        Assert.LessOrEqual((missile.transform.position - p).magnitude, 42.01f);
        Assert.Greater(missile.progress, 0.3f);
        Assert.AreEqual(400, target.health);
        rig.RunUntil(() => !missile.flying, 2.0);
        Assert.AreEqual(0.98f, missile.progress, 0.015f);
        Assert.AreEqual(400 - 16, target.health);
        Assert.IsFalse(missile.IsAlive);
    }
    // A target of the type with its aim object three levels below it.
    T Target<T>(out GameObject aim)
        where T : GlobeObject
    {
        GameObject frame = rig.Make("TargetFrame");
        GameObject body = rig.Make("Target", frame.transform);
        body.transform.position = new Vector3(0f, 120f, 30f);
        T target = body.AddComponent<T>();
        Transform level = body.transform;
        for (int i = 0; i < 3; i++)
            level = rig.Make("Level" + i, level).transform;
        aim = level.gameObject;
        target.aimObject = aim;
        Native.RunDelayedCalls();
        return target;
    }

    Interceptor Shot(GameObject aim)
    {
        GameObject frame = rig.Make("ShotFrame", rig.Make("ShotEffects").transform);
        frame.transform.position = new Vector3(0f, 101f, 0f);
        GameObject body = rig.Make("Shot", frame.transform);
        body.transform.localPosition = Vector3.Zero;
        Interceptor shot = body.AddComponent<Interceptor>();
        Native.RunDelayedCalls();
        rig.Updated(shot);
        shot.Launch(aim);
        return shot;
    }

    [Test]
    public void AnInterceptorReachesItsTargetInASecondAndExpiresFiveSecondsLater()
    {
        GameObject aim;
        Rocket rocket = Target<Rocket>(out aim);
        Interceptor shot = Shot(aim);
        Assert.AreSame(rocket, shot.targetObject);
        rig.frameSeconds = 0.01;
        rig.RunGame(0.96);
        Assert.IsTrue(rocket.IsAlive);
        rig.RunGame(0.04);
        Assert.IsFalse(rocket.IsAlive);
        Assert.IsTrue(shot.expiring);
        rig.RunGame(0.02);
        Assert.IsTrue(shot == null);

        // A heavy missile survives one hit: the interceptor expires with its frame after 5 s.
        HeavyMissile heavy = Target<HeavyMissile>(out aim);
        Interceptor second = Shot(aim);
        GameObject frame = second.transform.parent.gameObject;
        rig.RunGame(1.0);
        Assert.AreEqual(4, heavy.hitsLeft);
        rig.RunGame(4.9);
        Assert.IsTrue(frame != null);
        rig.RunGame(0.2);
        Assert.IsTrue(frame == null);
    }

    [Test]
    public void ANationsLaunchFliesAMissileOfItsClassThatTheRocketMapHolds()
    {
        Nation target = globe.Nation("Target", GlobeRig.PointAt(0.5f, 0.5f, 101f), null);
        Map(target, false);
        target.SetStateRecord(new TechTree());
        target.health = 100;
        target.state = Nation.Ready;
        Nation from = globe.Nation("From", GlobeRig.PointAt(0.46f, 0.5f, 101f), null);
        from.SetStateRecord(new TechTree());
        from.state = Nation.Ready;
        from.rocketCounts[0] = 1;
        GameObject launcherObject = rig.Make(GameNames.NationLauncherObject, from.transform);
        launcherObject.transform.localPosition = Vector3.Zero;
        from.launcher = launcherObject.AddComponent<NationLauncher>();
        from.launcher.flightParent = rig.Make("Flights").transform;
        GameObject template = rig.Make("MissileTemplate");
        template.AddComponent<Missile>();
        from.launcher.rocketPrefabs = new[] { template, null, null };
        RocketMap.Instance.Reset();
        Native.RunDelayedCalls();
        Vector3 p = GlobeRig.PointAt(0.5f, 0.5f, 100.5f);
        Assert.IsTrue(from.FireAt(target, p, null));
        Assert.AreEqual(1, RocketMap.Instance.Active.Count);
        var missile = (Missile)RocketMap.Instance.Active[0].Rocket;
        Assert.AreSame(from.launcher.flightParent, missile.transform.parent.parent);
        rig.Updated(missile);
        rig.frameSeconds = 0.01;
        rig.RunUntil(() => !missile.IsAlive, 3.0);
        Assert.AreEqual(100 - 16, target.health);
        Assert.AreEqual(0, RocketMap.Instance.Active.Count);
    }
}
}
