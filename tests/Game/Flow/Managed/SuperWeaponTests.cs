using System.Collections.Generic;
using AI;
using NUnit.Framework;
using VornaEngine;

namespace Game.FlowTests
{
// The super weapons on the globe: the launch pad's missile from the home marker and its bomber
// from the globe centre, and the bomber's legs, cloak, strike, landing and fall.
[TestFixture]
public class SuperWeaponTests
{
    // The world of one alliance: its nations, and weapon controls that count the bomber's news.
    sealed class BomberWorld : IAIWorld
    {
        public readonly List<INation> Nations = new List<INation>();
        public readonly List<CountingControl> Controls = new List<CountingControl>();

        public IReadOnlyList<INation> GetNations()
        {
            return Nations;
        }
        public IReadOnlyList<IStrategist> GetActiveStrategists()
        {
            return new IStrategist[0];
        }
        public bool IsDisarmament
        {
            get {
                return false;
            }
        }
        public void CheckAIRockets()
        {
        }
        public ITechTreeView FindPlayerView()
        {
            return null;
        }
        public IWeaponControl CreateWeaponControl(IStrategist owner)
        {
            var control = new CountingControl();
            Controls.Add(control);
            return control;
        }
        public int AllianceCount
        {
            get {
                return 2;
            }
        }
        public IStrategist PlayerStrategist
        {
            get {
                return null;
            }
        }
        public IGameScene scene = NullGameScene.Instance;
        public IGameScene Scene
        {
            get {
                return scene;
            }
        }
    }

    sealed class CountingControl : IWeaponControl
    {
        public int Hits;
        public int Landings;

        public void Init(TechTree tree)
        {
        }
        public void Select(TechTreeSuperWeapon.WeaponTypes type)
        {
        }
        public void Use()
        {
        }
        public void AdvanceFirstWeapon()
        {
        }
        public void AdvanceSecondWeapon()
        {
            ++Hits;
        }
        public void FinishSecondWeapon()
        {
            ++Landings;
        }
    }

    const string CloakShader = @"Shader ""Tests/Cloak"" {
    Properties { _Cloak (""Cloak"", Float) = 0 }
    SubShader { Pass { Lighting Off } }
}";

    FlowRig rig;
    GlobeRig globe;
    BomberWorld world;
    AIStrategist strategist;
    GameObject home;
    Nation from;
    Nation target;
    Vector3 aim;
    SuperWeaponLaunchPad pad;

    [SetUp]
    public void Start()
    {
        rig = new FlowRig();
        globe = new GlobeRig(rig);
        DecisionMap.Instance.Reset(false);
        Alliance.ClearNamesInUse();
        GameRandom.SetRootSeed(80u);
        RocketMap.Instance.Reset();
        world = new BomberWorld();
        AIWorld.Current = world;

        // The target under a globe of its own colour; home 120 units away along the equator.
        aim = GlobeRig.PointAt(0.5f, 0.5f, 100.5f);
        double angle = 2.0 * System.Math.Asin(60.0 / 100.5);
        Vector3 homePoint = GlobeRig.PointAt((float)(0.5 - angle / (2.0 * System.Math.PI)), 0.5f, 100.5f);
        target = globe.Nation("Target", GlobeRig.PointAt(0.5f, 0.5f, 101f), null);
        target.SetStateRecord(new TechTree());
        target.state = Nation.Ready;
        target.health = 100;
        Map(target);
        from = globe.Nation("From", homePoint, null);
        from.SetStateRecord(new TechTree());
        from.state = Nation.Ready;
        from.alliance = Alliance.Name.Alliance1;
        world.Nations.Add(from);

        home = rig.Make("Home");
        home.transform.position = homePoint;
        GameObject playerObject = rig.Make("Player");
        AIPlayer player = playerObject.AddComponent<AIPlayer>();
        player.marker = home;
        strategist = new AIStrategist(Alliance.Name.Alliance1, new[] { 5, 5, 5, 5 }, player);
        from.owner = strategist.Entry.Alliance;

        GameObject padObject = rig.Make(GameNames.LaunchPadObject);
        pad = padObject.AddComponent<SuperWeaponLaunchPad>();
        pad.prefabs = new[] { MissileTemplate(), BomberTemplate() };
        rig.Make(GameNames.RocketContainerObject);
        Native.RunDelayedCalls();
    }

    [TearDown]
    public void Stop()
    {
        RocketMap.Instance.Reset();
        globe.Stop();
        rig.Dispose();
        AIWorld.Current = null;
        DecisionMap.Instance.Reset(false);
        Alliance.ClearNamesInUse();
        GameRandom.ClearRootSeed();
    }

    void Map(Nation nation)
    {
        Color land = new Color(0.8f, 0.2f, 0.2f, 1f);
        globe.Globe(100f, globe.Texture(256, 128, land));
        // Named as well as tagged: the bomber finds them by name, the missiles by tag.
        rig.Make(GameNames.GlobeCentreObject).tag = GameNames.GlobeCentreTag;
        GameObject holder = rig.Make(GameNames.NationPickerObject);
        holder.tag = GameNames.NationPickerTag;
        NationPicker picker = holder.AddComponent<NationPicker>();
        picker.nations = new[] { nation };
        picker.nationColours = new[] { Color32.FromColor(land) };
        GameObject sites = rig.Make(GameNames.SiteRegistryObject);
        sites.tag = GameNames.SiteRegistryTag;
        sites.AddComponent<SiteRegistry>();
    }

    GameObject MissileTemplate()
    {
        GameObject template = rig.Make("HeavyTemplate");
        template.AddComponent<HeavyMissile>();
        return template;
    }

    AnimationClip Clip(string name, float length)
    {
        AnimationClip clip = rig.Keep(new AnimationClip());
        clip.name = name;
        clip.wrapMode = WrapMode.Once;
        clip.SetCurve("", typeof(Transform), "localScale.x", AnimationCurve.Linear(0f, 1f, length, 1f));
        return clip;
    }

    // A bomber whose model flies 5 units above the globe, with three clips (attack 3 s, flight,
    // landing 1 s), a cloak material and a mark to leave.
    GameObject BomberTemplate()
    {
        GameObject template = rig.Make("BomberTemplate");
        Bomber bomber = template.AddComponent<Bomber>();
        GameObject craft = rig.Make("Craft", template.transform);
        craft.transform.localPosition = new Vector3(0f, 0f, 105f);
        bomber.model = craft.transform;
        bomber.clips = new[] { Clip("attack", 3f), Clip("flight", 0.5f), Clip("landing", 1f) };
        bomber.animation = craft.AddComponent<Animation>();
        foreach (AnimationClip clip in bomber.clips)
            bomber.animation.AddClip(clip, clip.name);
        MeshRenderer body = craft.AddComponent<MeshRenderer>();
        body.sharedMaterial = rig.Keep(new Material(CloakShader));
        bomber.cloakRenderer = body;
        bomber.markPrefab = rig.Make("MarkTemplate");
        return template;
    }

    Bomber LaunchBomber()
    {
        strategist.TechTree.BuildWeapon(TechTreeSuperWeapon.WeaponTypes.Bomber);
        pad.Launch(aim, target, strategist);
        Bomber bomber = null;
        foreach (Transform child in home.transform)
        {
            if (child.name == GameNames.LaunchPivotObject && child.childCount == 1)
                bomber = child.GetChild(0).GetComponent<Bomber>();
        }
        Assert.IsNotNull(bomber, "the bomber hangs under a pivot of the home marker");
        Native.RunDelayedCalls();
        return bomber;
    }

    [Test]
    public void TheMissileLeavesAPivotAtHomeAHolderInTheContainerAndARocketMapEntry()
    {
        strategist.TechTree.BuildWeapon(TechTreeSuperWeapon.WeaponTypes.Missile);
        pad.Launch(aim, target, strategist);
        Assert.AreEqual(1, home.transform.childCount);
        Transform pivot = home.transform.GetChild(0);
        Assert.AreEqual(GameNames.LaunchPivotObject, pivot.name);
        Assert.Less((pivot.position - home.transform.position).magnitude, 1e-3f);
        Assert.Greater(Vector3.Dot(pivot.forward, (aim - pivot.position).normalized), 0.9999f);
        Transform container = GameObject.Find(GameNames.RocketContainerObject).transform;
        Assert.AreEqual(1, container.childCount);
        Transform holder = container.GetChild(0);
        Assert.AreEqual(GameNames.LaunchHolderObject, holder.name);
        Assert.AreEqual(1, holder.childCount);
        HeavyMissile missile = holder.GetChild(0).GetComponent<HeavyMissile>();
        Assert.IsNotNull(missile);
        Assert.AreEqual(1, RocketMap.Instance.Active.Count);
        Assert.AreSame(missile, RocketMap.Instance.Active[0].Rocket);
        Assert.AreSame(from, missile.launcher);
        Assert.AreSame(target, missile.targetNation);
    }

    [Test]
    public void NoChosenWeaponLeavesAPivotAndNothingElse()
    {
        pad.Launch(aim, target, strategist);
        Assert.AreEqual(1, home.transform.childCount);
        Assert.AreEqual(0, home.transform.GetChild(0).childCount);
        Assert.AreEqual(0, GameObject.Find(GameNames.RocketContainerObject).transform.childCount);
        Assert.AreEqual(0, RocketMap.Instance.Active.Count);
    }

    [Test]
    public void TheBomberFliesTwelveSecondsEachWayCloakedBetweenAFifthAndNineTenthsAndLands()
    {
        Bomber bomber = LaunchBomber();
        Assert.AreEqual(0, RocketMap.Instance.Active.Count);
        Assert.Less(bomber.transform.position.magnitude, 1e-3f, "made where the launch pad is");
        Assert.AreSame(pad.gameObject, bomber.launcherObject);
        Assert.AreEqual(1, bomber.hitsLeft);
        GameObject pivot = bomber.transform.parent.gameObject;
        CountingControl control = world.Controls[0];

        rig.Updated(bomber);
        rig.frameSeconds = 0.05;
        rig.RunUntil(() => bomber.distance > 0f, 1.2);
        Assert.AreEqual(120f, bomber.distance, 0.01f);
        double outbound = rig.GameTime, cloakOn = -1, cloakOff = -1, attack = -1, strike = -1, back = -1;
        Material cloak = bomber.cloakRenderer.material;
        float deepest = 0f;
        while (bomber.IsAlive && rig.GameTime - outbound < 40.0)
        {
            rig.Frame(rig.frameSeconds);
            if (cloakOn < 0 && bomber.cloaked)
                cloakOn = rig.GameTime - outbound;
            if (cloakOn >= 0 && cloakOff < 0 && !bomber.cloaked)
                cloakOff = rig.GameTime - outbound;
            if (bomber.IsAlive)
                deepest = Mathf.Max(deepest, cloak.GetFloat(GameNames.CloakProperty));
            if (attack < 0 && bomber.animation.clip == bomber.clips[0])
                attack = rig.GameTime - outbound;
            if (strike < 0 && bomber.strikes == 1)
                strike = rig.GameTime - outbound;
            if (back < 0 && bomber.animation.clip == bomber.clips[2])
                back = rig.GameTime - outbound;
        }
        Assert.AreEqual(12.0 * 0.2, cloakOn, 0.06);
        Assert.AreEqual(12.0 * 0.9, cloakOff, 0.06);
        Assert.AreEqual(1f, deepest, 1e-5f);
        Assert.AreEqual(0f, cloak.GetFloat(GameNames.CloakProperty), 1e-5f);
        Assert.AreEqual(12.0, attack, 0.06);
        Assert.AreEqual(1.0, strike - attack, 0.11, "a third into the 3 s attack");
        Assert.AreEqual(12.0, back - attack - 3.0, 0.2, "the return leg as long as the way out");
        Assert.AreEqual(100 - 16, target.health);

        // The mark lies 1.5 units further out than the aim point, under the launch pad.
        Assert.AreEqual(1, pad.transform.childCount);
        Assert.AreEqual(aim.magnitude + 1.5f, pad.transform.GetChild(0).position.magnitude, 1e-3f);

        rig.Frame(rig.frameSeconds);
        Assert.IsFalse(bomber.IsAlive);
        Assert.IsTrue(pivot == null, "the pivot goes with the bomber");
        Assert.AreEqual(1, control.Landings);
        Assert.AreEqual(0, control.Hits);
    }

    [Test]
    public void OneHitBringsTheBomberDownAndItsControlHearsNoLanding()
    {
        Bomber bomber = LaunchBomber();
        GameObject pivot = bomber.transform.parent.gameObject;
        CountingControl control = world.Controls[0];
        rig.Updated(bomber);
        rig.frameSeconds = 0.05;
        rig.RunGame(3.0);
        Assert.IsTrue(bomber.IsAlive);
        bomber.TakeHit();
        Assert.IsFalse(bomber.IsAlive);
        Assert.AreEqual(1, control.Hits);
        rig.RunGame(1.0);
        Assert.IsTrue(pivot == null);
        Assert.AreEqual(0, control.Landings);
        Assert.AreEqual(100, target.health);
    }

    // A flying object of the type under a launch frame of its own.
    T Flying<T>(string name)
        where T : GlobeObject
    {
        return rig.Make(name, rig.Make(name + "Frame").transform).AddComponent<T>();
    }

    [Test]
    public void TheRocketMapsResetDiscardsMissilesInterceptorsAndBombersButNoPlainRocket()
    {
        world.scene = new FlowGameScene(null);
        Missile missile = Flying<Missile>("Missile");
        HeavyMissile heavy = Flying<HeavyMissile>("Heavy");
        Interceptor shot = Flying<Interceptor>("Shot");
        Bomber bomber = Flying<Bomber>("Bomber");
        Rocket plain = Flying<Rocket>("Plain");
        Native.RunDelayedCalls();
        RocketMap.Instance.AddRocketEntry(missile, from, target, aim);
        RocketMap.Instance.Reset();
        foreach (GlobeObject gone in new GlobeObject[] { missile, heavy, shot, bomber })
            Assert.IsFalse(gone.IsAlive, gone.name);
        Assert.IsTrue(plain.IsAlive);
        Assert.AreEqual(0, RocketMap.Instance.Active.Count);
        Native.RunDelayedCalls();
        Assert.IsTrue(missile == null && bomber == null, "gone with their frames");
    }
}
}
