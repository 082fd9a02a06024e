using System.Text;
using Orvo;
using VornaEngine;

// The modules level's driver and probe: makes the effect pool before any module starts, steps the
// effect jobs once a frame, and prints one section of the level's state whenever a timeline
// sends it Report (a plug-in message naming the section: effects, materials, motion, life,
// walkers, cameras or tap).
public class ModulesLevelProbe : MonoBehaviour
{
    public void Awake()
    {
        Application.targetFrameRate = 64;
        OrvoEffect.CreateEffectPool(64, true);
    }

    public void Update()
    {
        OrvoEffect.UpdateAll();
    }

    public void Report(string section)
    {
        string at = ProbeText.Now() + " " + section + ":";
        switch (section)
        {
        case "effects":
            Effects(at);
            break;
        case "materials":
            Materials(at);
            break;
        case "motion":
            Motion(at);
            break;
        case "life":
            Life(at);
            break;
        case "walkers":
            Walkers(at);
            break;
        case "cameras":
            Cameras(at);
            break;
        case "tap":
            Tap(at);
            break;
        default:
            ProbeText.Line(at + " no such section");
            break;
        }
    }

    static GameObject Find(string name)
    {
        return GameObject.Find(name);
    }

    static T Module<T>(string name)
        where T : Component
    {
        GameObject o = Find(name);
        return o == null ? null : o.GetComponent<T>();
    }

    static string Uv(OrvoGameObject o)
    {
        return ProbeText.V(o.mesh.uv[0]);
    }

    // The UV set the object's mesh shows, or -1 when it shows none of them.
    static int ShownCell(OrvoGameObject o)
    {
        Vector2[] shown = o.mesh.uv;
        for (int i = 0; i < o.uvSets.Count; i++)
        {
            Vector2[] set = o.uvSets[i];
            bool same = set.Length == shown.Length;
            for (int k = 0; same && k < set.Length; k++)
                same = set[k] == shown[k];
            if (same)
                return i;
        }
        return -1;
    }

    static bool Between(float v, float a, float b)
    {
        return v >= Mathf.Min(a, b) && v <= Mathf.Max(a, b);
    }

    static int ActiveCopies(string name)
    {
        int count = 0;
        foreach (Object o in Object.FindObjectsOfType(typeof(Transform)))
        {
            Transform t = (Transform)o;
            if (t.gameObject.name == name && t.gameObject.activeInHierarchy)
                ++count;
        }
        return count;
    }

    static string Overlay(OrvoGameObject o)
    {
        return "materials " + o.objectRenderer.sharedMaterials.Length;
    }

    void Effects(string at)
    {
        ProbeText.Line(
            at + " scrolling surface uv transform " +
            ProbeText.V(Module<OrvoScrollingSurface>("ScrollingSurface").uvTransformProperty.vectorValue));
        OrvoRandomFrames frames = Module<OrvoRandomFrames>("RandomFrames");
        ProbeText.Line(at + " random frames: " + frames.uvSetCount + " cells, shows cell " +
                       ShownCell(frames) + ", timer below 0.11 " + (frames.timer < 0.11f));
        ProbeText.Line(at + " grid demo: " + ActiveCopies("GridCell(Clone)") + " copies, prefab active " +
                       Find("Grid").transform.GetChild(0).gameObject.activeSelf);
        ProbeText.Line(at + " sprite loop cell corner " +
                       ProbeText.V(Module<OrvoSpriteLoop>("SpriteLoop").uvTransformProperty.vectorValue));
        OrvoMaterialPulse pulse = Module<OrvoMaterialPulse>("MaterialPulse");
        ProbeText.Line(at + " material pulse alternate " + pulse.alternateOn + " pulse " +
                       ProbeText.F(pulse.pulseProperty == null ? 0f : pulse.pulseProperty.floatValue));
        ProbeText.Line(
            at + " spinning scroller yaw " + ProbeText.F(Find("SpinningScroller").transform.eulerAngles.y) +
            " uv transform " +
            ProbeText.V(Module<OrvoSpinningScroller>("SpinningScroller").uvTransformProperty.vectorValue));
        ProbeText.Line(at + " homing movers out " + ActiveCopies("HomingMover(Clone)") +
                       ", fast movers out " + ActiveCopies("FastMover(Clone)"));
        ProbeText.Line(at + " hover " + Overlay(Module<OrvoHoverHighlight>(ModulesLevelNames.Hover)) +
                       ", attacher " +
                       Overlay(Module<OrvoHighlightAttacher>(ModulesLevelNames.Attacher).attached) +
                       ", overlay at start " + Overlay(Module<OrvoHoverHighlight>("OverlayAtStart")));
        // The shield's flicker ends by deactivating it.
        OrvoShieldHits shield = Module<OrvoShieldHits>(ModulesLevelNames.Shield);
        ProbeText.Line(at + (shield == null
                                 ? " shield gone"
                                 : " shield strength " + ProbeText.F(shield.strength) + " (above 0 " +
                                       (shield.strength > 0f) + ") next slot " + shield.nextSlot));
        GameObject shake = Find(ModulesLevelNames.Shake);
        ProbeText.Line(
            at + " shake " +
            (shake == null ? "inactive" : "hits left " + shake.GetComponent<OrvoShakeOnHit>().hitsLeft));
        ProbeText.Line(at + " frame strip uv " + Uv(Module<OrvoFrameStrip>("FrameStrip")) + ", reverse " +
                       Uv(Module<OrvoReverseFrameStrip>("ReverseFrameStrip")) + ", swinging rate " +
                       ProbeText.F(Module<OrvoSwingingFrameStrip>("SwingingFrameStrip").rate));
    }

    static float FloatOf(string name, string property)
    {
        return Find(name).renderer.material.GetFloat(property);
    }

    void Materials(string at)
    {
        SlotScrollTexture slot = Module<SlotScrollTexture>("SlotScroll");
        ProbeText.Line(at + " slot scroll offset " + ProbeText.V(new Vector2(slot.uOffset, slot.vOffset)));
        ProbeText.Line(at + " envelope " + ProbeText.F(FloatOf("Envelope", ModuleNames.FloatP)) +
                       ", alternate " + ProbeText.F(FloatOf("EnvelopeAlt", ModuleNames.FloatQ)) + ", ramp " +
                       ProbeText.F(FloatOf("Ramp", ModuleNames.FloatQ)) + ", pulse " +
                       ProbeText.F(FloatOf("Pulse", ModuleNames.FloatQ)));
        ProbeText.Line(at + " tint fade alpha " +
                       ProbeText.F(Find("TintFade").renderer.material.GetColor(ModuleNames.TintColor).a) +
                       ", tint envelope alpha " +
                       ProbeText.F(Find("TintEnvelope").renderer.material.GetColor(ModuleNames.TintColor).a));
        GameObject random = Find("RandomColor");
        Color c = random.renderer.material.color;
        RandomMainColor bounds = random.GetComponent<RandomMainColor>();
        ProbeText.Line(at + " random colour " + ProbeText.F(c.r) + " " + ProbeText.F(c.g) + " " +
                       ProbeText.F(c.b) + ", between its colours " +
                       (Between(c.r, bounds.colorA.r, bounds.colorB.r) &&
                        Between(c.g, bounds.colorA.g, bounds.colorB.g) &&
                        Between(c.b, bounds.colorA.b, bounds.colorB.b)));
        Light lamp = Find(ModulesLevelNames.Lamp).light;
        ProbeText.Line(at + " lamp flare " + (lamp.flare == null ? "none" : lamp.flare.name));
    }

    static string Place(string name)
    {
        GameObject o = Find(name);
        return o == null ? name + " gone" : name + " " + ProbeText.V(Round(o.transform.position, 100f));
    }

    static Vector3 Round(Vector3 v, float steps)
    {
        return new Vector3(Mathf.Round(v.x * steps) / steps, Mathf.Round(v.y * steps) / steps,
                           Mathf.Round(v.z * steps) / steps);
    }

    void Motion(string at)
    {
        ProbeText.Line(at + " " + Place("Wander") + ", " + Place("Bouncer") + " local " +
                       ProbeText.V(Round(Find("Bouncer").transform.localPosition, 100f)));
        ProbeText.Line(at + " " + Place("Roller") + ", " + Place("Translate"));
        ProbeText.Line(at + " rotate yaw " +
                       ProbeText.F(Mathf.Round(Find("Rotate").transform.eulerAngles.y)) + ", spin yaw " +
                       ProbeText.F(Mathf.Round(Find("SpinUp").transform.eulerAngles.y)) + ", turn pitch " +
                       ProbeText.F(Mathf.Round(Find("Turn").transform.eulerAngles.x)) + ", " + Scale());
        RandomClipPlayer player = Module<RandomClipPlayer>("ClipPlayer");
        ProbeText.Line(at + " clip player plays " + player.chosenClip.name + " (one of its clips " +
                       (System.Array.IndexOf(player.clips, player.chosenClip) >= 0) + "), " +
                       Place("ClipPlayer") + " roll " + Roll("ClipPlayer") + ", clip speed rolled to " +
                       Roll("ClipSpeed"));
    }

    // The sway clip rolls its object about z.
    static string Roll(string name)
    {
        return ProbeText.F(Mathf.Round(Find(name).transform.eulerAngles.z));
    }

    static string Scale()
    {
        GameObject o = Find("Scale");
        RandomUniformScale bounds = o.GetComponent<RandomUniformScale>();
        Vector3 s = o.transform.localScale;
        return "scale " + ProbeText.V(s) + " (uniform within its bounds " +
               (s.x == s.y && s.y == s.z && Between(s.x, bounds.minScale, bounds.maxScale)) + ")";
    }

    // Whether every copy of the spawner stands within its area across (it spawns them at its own height).
    static bool CopiesInArea(TimedSpawner spawner)
    {
        Vector3 centre = spawner.transform.position;
        foreach (Object o in Object.FindObjectsOfType(typeof(Transform)))
        {
            Transform t = (Transform)o;
            if (t.gameObject.name == ModulesLevelNames.Spawned + "(Clone)" &&
                (Mathf.Abs(t.position.x - centre.x) > spawner.areaX * 0.5f ||
                 Mathf.Abs(t.position.z - centre.z) > spawner.areaZ * 0.5f))
                return false;
        }
        return true;
    }

    void Life(string at)
    {
        TimedSpawner spawner = Module<TimedSpawner>(ModulesLevelNames.Spawner);
        ProbeText.Line(at + " spawner spawned " + spawner.spawned + ", copies at heights" +
                       Heights(ModulesLevelNames.Spawned + "(Clone)") + ", within its area " +
                       CopiesInArea(spawner));
        PrefabPlacer placer = Module<PrefabPlacer>(ModulesLevelNames.Placer);
        // The caption names the selection (the engine's GUI text has no getter for its text).
        ProbeText.Line(at + " placer selection " + placer.selection + " " +
                       placer.prefabs[placer.selection].name + ", crates" + Heights("Crate(Clone)") +
                       ", towers" + Heights("Tower(Clone)") + ", " + Place(ModulesLevelNames.PlaceMarker));
        GameObject child = Find(ModulesLevelNames.DetachedChild);
        ProbeText.Line(at + " " + Place(ModulesLevelNames.Expiring) + ", " +
                       Place(ModulesLevelNames.Detacher) + ", child " +
                       (child == null                    ? "gone"
                        : child.transform.parent == null ? "free"
                                                         : "held"));
    }

    // The heights of the objects of that name, lowest first.
    static string Heights(string name)
    {
        System.Collections.Generic.List<float> found = new System.Collections.Generic.List<float>();
        foreach (Object o in Object.FindObjectsOfType(typeof(Transform)))
        {
            Transform t = (Transform)o;
            if (t.gameObject.name == name)
                found.Add(Mathf.Round(t.position.y * 100f) / 100f);
        }
        found.Sort();
        StringBuilder text = new StringBuilder();
        foreach (float y in found)
            text.Append(" ").Append(ProbeText.F(y));
        return found.Count == 0 ? " none" : text.ToString();
    }

    static string Walker(string name)
    {
        GameObject o = Find(name);
        CharacterController c = o.GetComponent<CharacterController>();
        return name + " " + ProbeText.V(Round(o.transform.position, 10f)) +
               (c.isGrounded ? " grounded" : " airborne") + " facing " +
               ProbeText.F(Mathf.Round(o.transform.eulerAngles.y));
    }

    void Walkers(string at)
    {
        StickPad move = Module<StickPad>(ModulesLevelNames.MoveStick);
        StickPad look = Module<StickPad>(ModulesLevelNames.LookStick);
        ProbeText.Line(at + " move stick " + ProbeText.V(move.value) + " taps " + move.taps +
                       ", look stick " + ProbeText.V(look.value) + " taps " + look.taps);
        foreach (string name in new[] { ModulesLevelNames.TwinWalker, ModulesLevelNames.TiltWalker,
                                        ModulesLevelNames.PivotWalker, ModulesLevelNames.LaneWalker })
            ProbeText.Line(at + " " + Walker(name));
        ProbeText.Line(at + " " + Place(ModulesLevelNames.PinnedBadge) + ", " +
                       Place(ModulesLevelNames.LaneShadow));
        ProbeText.Line(at + " tilt pivot pitch " +
                       ProbeText.F(Mathf.Round(
                           Find(ModulesLevelNames.TiltWalker + "Pivot").transform.localEulerAngles.x)));
    }

    void Cameras(string at)
    {
        OrbitRig orbit = Module<OrbitRig>(ModulesLevelNames.MainCamera);
        ProbeText.Line(at + " orbit yaw " + ProbeText.F(orbit.yaw) + " pitch " + ProbeText.F(orbit.pitch) +
                       " distance " + ProbeText.F(orbit.distance) + " at " +
                       ProbeText.V(Round(orbit.transform.position, 100f)));
        FreeFlyCamera fly = Module<FreeFlyCamera>(ModulesLevelNames.FlyCamera);
        ProbeText.Line(at + " fly yaw " + ProbeText.F(fly.yaw) + " pitch " + ProbeText.F(fly.pitch) + " at " +
                       ProbeText.V(Round(fly.transform.position, 100f)));
        ObstacleAwareDolly dolly = Module<ObstacleAwareDolly>(ModulesLevelNames.TapCamera);
        ProbeText.Line(at + " dolly zoom " + ProbeText.F(Mathf.Round(dolly.currentZoom * 100f) / 100f) +
                       " camera at " + ProbeText.V(Round(dolly.transform.position, 100f)));
    }

    void Tap(string at)
    {
        TapWalker walker = Module<TapWalker>(ModulesLevelNames.TapWalker);
        ProbeText.Line(at + " phase " + walker.phase + " walking " + walker.walking + " " +
                       Walker(ModulesLevelNames.TapWalker) + " yaw target " +
                       ProbeText.F(Mathf.Round(walker.yawTarget)));
    }
}
