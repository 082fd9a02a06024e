using System;
using System.Collections.Generic;
using System.Globalization;
using System.Text;

// A generated world's globe as the objects of a level's bundle text, path IDs from a base on:
// the UV sphere of radius 100 at the origin with its mesh collider and the globe tag, its
// material showing the nation map (point filtered, clamped, readable RGBA32, from a PNG beside
// the text; its alpha the crater layer), a crater painter and a reveal overlay on it with the
// pristine copies of their textures, the overlay's slightly larger sphere as its child, a region
// object per alliance and one for the neutral nations under the globe, each nation under its
// region as a Nation hanging above its lattice point with its up axis away from the centre, a
// marker child and a shape object (GlobeShapes: its border corners shared with its neighbours'),
// a NationSetup to find the neighbours from the shapes, and a NationPicker listing the nations
// with an empty colour table of their length; optionally each nation's info panel and the sites
// with their sprite markers (the GlobeSprites collection's). The shaders are the level's, named by
// file and path ID.
public sealed partial class GlobeBundleText
{
    public const float MarkerHeight = 102f;
    public const float MarkerSize = 3f;
    public const float OverlayRadius = 100.4f;
    // The veil's tint over what is not yet revealed, and the overlay's visibility; its renderer
    // starts off (a veil over the whole globe), a war's intro switches it on.
    static readonly int[] s_OverlayTint = { 24, 32, 52 };
    const float kOverlayVisibility = 0.55f;
    const int kSegments = 96;
    const int kRings = 48;

    const int kTransformClass = 4;
    const int kRendererClass = 23;
    const int kFilterClass = 33;
    const int kMeshColliderClass = 64;
    const int kScriptClass = 114;
    const string kAssembly = "Assembly-CSharp.dll";

    public struct Settings
    {
        public string MapFile;
        public int Width, Height;
        public int GlobeTag, NationTag, PickerTag;
        public int ShaderFile;
        public long ShaderPathID, OverlayShaderPathID, MarkerShaderPathID;
        // Each nation's launcher flying the prefabs of Samples/Game/Crafts (named by their keys,
        // which vorna-gamescene --with resolves), and an AI player per alliance at its first
        // nation's marker.
        public bool Launchers, Players;
        // The level's effects, named by their keys: each launcher's three random-event prefabs and
        // the rocket container its flights go under, each nation's incoming-rocket warning and
        // invasion beam.
        public bool Effects;
        // Sites on the surface under every (nations / Sites)-th nation, with their values, a
        // marker each and a registry carrying SitesTag.
        public int Sites, SitesTag;
        // Sites' markers: sprites of the globe's collection carrying this tag, paired with the
        // sites at start (the level turns them to its camera).
        public int SiteMarkerTag;
        // Each nation's info panel (its slot icons, action icon, badge and bar) as sprites of the
        // globe's collection, and the set-up linking them.
        public bool Panels;
        // A land globe (LandGlobe): its nations' land, marks and borders drawn from its
        // outlines with the land, border and mark shaders, the globe in the sea shader
        // (ShaderPathID) over the map and the relief (a PNG beside the text).
        public LandGlobe Land;
        public GlobeOutlines Outlines;
        public string ReliefFile;
        public long LandShaderPathID, BorderShaderPathID, MarkShaderPathID;
    }

    // A slot per rocket up to the largest capacity a nation reaches, three to a row, the action
    // icon left of the first row and the bar above it, compact so that neighbours' panels keep
    // apart. A panel lies flat above its nation, below the marker as seen from outside (a level
    // may draw it elsewhere); distances in units.
    public const int PanelSlots = 5;
    public const int PanelSlotsPerRow = 3;
    const float kPanelDrop = 5f;
    const float kPanelLift = 0.5f;
    const float kSlotStep = 4.5f;
    const float kIconX = -5f;
    const float kBarX = -2f;
    const float kBarY = 2.8f;
    const float kBarWidthTexels = 104f;
    const float kBarHeightTexels = 8f;
    const int kAnchorMiddleLeft = 3;
    const string kFirstPassAssembly = "Assembly-CSharp-firstpass.dll";

    public const float SiteHeight = 100.5f;

    public const string RocketPrefabKey = "#RocketPrefab";
    public const string MissilePrefabKey = "#MissilePrefab";
    public const string InterceptorPrefabKey = "#InterceptorPrefab";
    public static readonly string[] EventEffectKeys = { "#EventEffect0", "#EventEffect1", "#EventEffect2" };
    public const string FlightParentKey = "#RocketContainer.Transform";
    public const string WarningEffectKey = "#IncomingWarning";
    public const string InvasionBeamKey = "#InvasionBeam";

    readonly WorldGenerator.World m_World;
    readonly Settings m_Settings;
    readonly BundleObjectText m_Objects = new BundleObjectText();
    long m_Next;

    public GlobeBundleText(WorldGenerator.World world, Settings settings, long firstPathID)
    {
        m_World = world;
        m_Settings = settings;
        m_Next = firstPathID;
    }

    public string Write()
    {
        long nationScript = m_Next++, pickerScript = m_Next++, craterScript = m_Next++,
             overlayScript = m_Next++, setupScript = m_Next++;
        Script(setupScript, "NationSetup");
        Script(nationScript, "Nation");
        Script(pickerScript, "NationPicker");
        Script(craterScript, "CraterPainter");
        Script(overlayScript, "RevealOverlay");
        long launcherScript = 0, playerScript = 0;
        if (m_Settings.Launchers)
            Script(launcherScript = m_Next++, "NationLauncher");
        if (m_Settings.Players)
            Script(playerScript = m_Next++, "AIPlayer");
        long spriteScript = 0, barScript = 0, panelScript = 0, panelSetupScript = 0;
        if (m_Settings.Panels || m_Settings.Sites > 0)
            Script(spriteScript = m_Next++, "plkSprite", kFirstPassAssembly);
        if (m_Settings.Panels)
        {
            Script(barScript = m_Next++, "plkDimensionedSprite", kFirstPassAssembly);
            Script(panelScript = m_Next++, "TextPanel");
            Script(panelSetupScript = m_Next++, "NationPanelSetup");
        }

        long globeMesh = m_Next++, map = m_Next++, globeMaterial = m_Next++;
        long markerMesh = m_Next++, markerTexture = m_Next++, markerMaterial = m_Next++;
        Begin(globeMesh, "Mesh");
        m_Text.Append("\"m_Name\": \"")
            .Append(GameNames.GlobeObject)
            .Append("\"}, \"mesh\": {\"primitive\": \"sphere\", \"radius\": ")
            .Append(Number(WorldGenerator.GlobeRadius))
            .Append(", \"segments\": ")
            .Append(kSegments)
            .Append(", \"rings\": ")
            .Append(kRings)
            .Append("}}");
        long pristineMap = m_Next++, overlayMesh = m_Next++, overlay = m_Next++, pristineOverlay = m_Next++,
             overlayMaterial = m_Next++;
        MapTexture(map, GameNames.GlobeObject + "Nations");
        MapTexture(pristineMap, GameNames.GlobeObject + "NationsPristine");
        Begin(overlayMesh, "Mesh");
        m_Text.Append("\"m_Name\": \"")
            .Append(GameNames.GlobeObject)
            .Append("Overlay\"}, \"mesh\": {\"primitive\": \"sphere\", \"radius\": ")
            .Append(Number(OverlayRadius))
            .Append(", \"segments\": ")
            .Append(kSegments)
            .Append(", \"rings\": ")
            .Append(kRings)
            .Append("}}");
        OverlayTexture(overlay, GameNames.GlobeObject + "Overlay");
        OverlayTexture(pristineOverlay, GameNames.GlobeObject + "OverlayPristine");
        Begin(overlayMaterial, "Material");
        m_Text.Append("\"m_Name\": \"")
            .Append(GameNames.GlobeObject)
            .Append("Overlay\", \"m_Shader\": ")
            .Append(Shader(m_Settings.OverlayShaderPathID))
            .Append(", \"m_SavedProperties\": {\"m_TexEnvs\": [")
            .Append(TexEnv(GameNames.OverlayTextureProperty, overlay))
            .Append(
                "], \"m_Floats\": [], \"m_Colors\": [{\"first\": {\"name\": \"_Color\"}, \"second\": {\"r\": 1, \"g\": 1, \"b\": 1, \"a\": ")
            .Append(Number(kOverlayVisibility))
            .Append("}}]}}}");
        long fallenTexture = m_Next++, fallenMaterial = m_Next++;
        if (IsLand)
        {
            long relief = m_Next++;
            ReliefTexture(relief);
            SeaMaterial(globeMaterial, map, relief);
            WriteLooks(map, relief);
        }
        else
        {
            Material(globeMaterial, GameNames.GlobeObject, m_Settings.ShaderPathID, map);
            Begin(markerMesh, "Mesh");
            m_Text.Append("\"m_Name\": \"NationMarker\"}, \"mesh\": {\"primitive\": \"cube\", \"size\": ")
                .Append(Number(MarkerSize))
                .Append("}}");
            Begin(markerTexture, "Texture2D");
            m_Text.Append(
                "\"m_Name\": \"NationMarker\"}, \"image\": {\"width\": 1, \"height\": 1, \"solid\": [255, 240, 40, 255]}}");
            Material(markerMaterial, "NationMarker", m_Settings.MarkerShaderPathID, markerTexture);
            // A destroyed nation's marker turns dark red; its other looks (land, owner, target) stay the
            // marker's.
            Begin(fallenTexture, "Texture2D");
            m_Text.Append(
                "\"m_Name\": \"NationMarkerFallen\"}, \"image\": {\"width\": 1, \"height\": 1, \"solid\": [110, 24, 20, 255]}}");
            Material(fallenMaterial, "NationMarkerFallen", m_Settings.MarkerShaderPathID, fallenTexture);
        }
        string looks = "[" + Reference(markerMaterial) + ", " + Reference(markerMaterial) + ", " +
                       Reference(markerMaterial) + ", " + Reference(markerMaterial) + ", " +
                       Reference(fallenMaterial) + "]";

        Ids globe = Allocate(5);
        Ids overlayHolder = Allocate(2);
        var regionNames = new List<string>();
        for (int a = 1; a <= m_World.AllianceCount; ++a)
            regionNames.Add(GameNames.RegionObjectPrefix + a.ToString(CultureInfo.InvariantCulture));
        regionNames.Add(GameNames.NeutralRegionObject);
        var regions = new Dictionary<string, Ids>();
        foreach (string name in regionNames)
            regions[name] = Allocate(1);
        var nations = new Ids[m_World.Nations.Length];
        var markers = new Ids[m_World.Nations.Length];
        var shapes = new Ids[m_World.Nations.Length];
        var shapeMeshes = new long[m_World.Nations.Length];
        var launchers = new Ids[m_World.Nations.Length];
        var landParts = new LandParts[m_World.Nations.Length];
        for (int i = 0; i < nations.Length; ++i)
        {
            nations[i] = Allocate(1);
            if (m_Settings.Launchers)
                launchers[i] = Allocate(1);
            if (IsLand)
                landParts[i] = AllocateLandParts();
            else
                markers[i] = Allocate(2);
            shapes[i] = Allocate(1);
            shapeMeshes[i] = IsLand ? landParts[i].LandMesh : m_Next++;
        }
        Ids picker = Allocate(2);
        Ids setup = Allocate(1);
        GlobeShapes shapeGrid = IsLand ? null : new GlobeShapes(m_World);

        var globeChildren = new List<long> { overlayHolder.Transform };
        foreach (string name in regionNames)
            globeChildren.Add(regions[name].Transform);
        GameObject(globe, GameNames.GlobeObject, m_Settings.GlobeTag,
                   new[] { kFilterClass, kRendererClass, kMeshColliderClass, kScriptClass });
        Transform(globe, -1, globeChildren, null, null);
        Begin(globe.Components[0], "MeshFilter");
        m_Text.Append("\"m_GameObject\": ")
            .Append(Reference(globe.Object))
            .Append(", \"m_Mesh\": ")
            .Append(Reference(globeMesh))
            .Append("}}");
        Renderer(globe, globe.Components[1], globeMaterial);
        Begin(globe.Components[2], "MeshCollider");
        m_Text.Append("\"m_GameObject\": ")
            .Append(Reference(globe.Object))
            .Append(", \"m_Enabled\": true, \"m_Mesh\": ")
            .Append(Reference(globeMesh))
            .Append("}}");
        Behaviour(globe, globe.Components[3], overlayScript,
                  "\"overlayRenderer\": " + Reference(overlayHolder.Components[1]) +
                      ", \"workingTexture\": " + Reference(overlay) +
                      ", \"pristineTexture\": " + Reference(pristineOverlay));
        GameObject(overlayHolder, GameNames.GlobeObject + "Overlay", 0,
                   new[] { kFilterClass, kRendererClass });
        Transform(overlayHolder, globe.Transform, new List<long>(), null, null);
        Begin(overlayHolder.Components[0], "MeshFilter");
        m_Text.Append("\"m_GameObject\": ")
            .Append(Reference(overlayHolder.Object))
            .Append(", \"m_Mesh\": ")
            .Append(Reference(overlayMesh))
            .Append("}}");
        Renderer(overlayHolder, overlayHolder.Components[1], overlayMaterial, false);

        foreach (string name in regionNames)
        {
            var members = new List<long>();
            foreach (WorldGenerator.Nation nation in m_World.Nations)
            {
                if (nation.RegionName == name)
                    members.Add(nations[nation.Index].Transform);
            }
            GameObject(regions[name], name, 0, new int[0]);
            Transform(regions[name], globe.Transform, members, null, null);
        }

        foreach (WorldGenerator.Nation nation in m_World.Nations)
        {
            Ids ids = nations[nation.Index];
            double length = Math.Sqrt(nation.X * nation.X + nation.Y * nation.Y + nation.Z * nation.Z);
            double ux = nation.X / length, uy = nation.Y / length, uz = nation.Z / length;
            GameObject(ids, nation.Name, m_Settings.NationTag, new[] { kScriptClass });
            var nationChildren = IsLand ? new List<long> { landParts[nation.Index].Land.Transform,
                                                           landParts[nation.Index].Mark.Transform,
                                                           landParts[nation.Index].Border.Transform }
                                        : new List<long> { markers[nation.Index].Transform };
            if (m_Settings.Launchers)
                nationChildren.Add(launchers[nation.Index].Transform);
            Ids[] panel = m_Settings.Panels ? AllocatePanel() : null;
            if (panel != null)
                nationChildren.Add(panel[0].Transform);
            Transform(ids, regions[nation.RegionName].Transform, nationChildren,
                      Vector(ux * MarkerHeight, uy * MarkerHeight, uz * MarkerHeight), UpTo(ux, uy, uz));
            var neighbours = new StringBuilder("[");
            for (int k = 0; k < nation.Neighbours.Length; ++k)
                neighbours.Append(k > 0 ? ", " : "")
                    .Append(Reference(nations[nation.Neighbours[k]].Components[0]));
            neighbours.Append(']');
            string slots = IsLand ? LandSlots(nation.Alliance) +
                                        ", \"borderMaterial\": " + Reference(m_Looks.Border[nation.Alliance])
                                  : looks;
            Behaviour(ids, ids.Components[0], nationScript,
                      "\"alliance\": " + nation.Alliance.ToString(CultureInfo.InvariantCulture) +
                          ", \"state\": " + (nation.Alliance != 0 ? 1 : 0) + ", \"rocketCounts\": [" +
                          nation.Rockets[0] + ", " + nation.Rockets[1] + ", " + nation.Rockets[2] +
                          "], \"neighbours\": " + neighbours + ", \"materials\": " + slots +
                          (m_Settings.Effects ? ", \"effectPrefab\": " + Quote(WarningEffectKey) +
                                                    ", \"beamPrefab\": " + Quote(InvasionBeamKey)
                                              : ""));

            if (IsLand)
                WriteLandParts(landParts[nation.Index], nation, ids.Transform, ux, uy, uz);
            else
            {
                Ids marker = markers[nation.Index];
                GameObject(marker, nation.Name + GameNames.NationMarkerSuffix, 0,
                           new[] { kFilterClass, kRendererClass });
                Transform(marker, ids.Transform, new List<long>(), null, null);
                Begin(marker.Components[0], "MeshFilter");
                m_Text.Append("\"m_GameObject\": ")
                    .Append(Reference(marker.Object))
                    .Append(", \"m_Mesh\": ")
                    .Append(Reference(markerMesh))
                    .Append("}}");
                Renderer(marker, marker.Components[1], markerMaterial);
            }

            if (m_Settings.Launchers)
            {
                // Every class flies the rocket at short range and the missile beyond, upgraded or not.
                Ids launcher = launchers[nation.Index];
                string rockets = "[" + Quote(RocketPrefabKey) + ", " + Quote(MissilePrefabKey) + ", " +
                                 Quote(MissilePrefabKey) + "]";
                GameObject(launcher, GameNames.NationLauncherObject, 0, new[] { kScriptClass });
                Transform(launcher, ids.Transform, new List<long>(), null, null);
                string effects = m_Settings.Effects
                                     ? ", \"eventPrefabs\": [" +
                                           string.Join(", ", Array.ConvertAll(EventEffectKeys, Quote)) +
                                           "], \"flightParent\": " + Quote(FlightParentKey)
                                     : "";
                Behaviour(launcher, launcher.Components[0], launcherScript,
                          "\"rocketPrefabs\": " + rockets + ", \"upgradedRocketPrefabs\": " + rockets +
                              ", \"interceptorPrefab\": " + Quote(InterceptorPrefabKey) +
                              ", \"upgradedInterceptorPrefab\": " + Quote(InterceptorPrefabKey) + effects);
            }

            if (panel != null)
                WritePanel(panel, ids.Transform, panelScript, spriteScript, barScript);

            // A root object of its own (the set-up finds it by name), its vertices in the globe's
            // frame as the set-up compares them.
            Ids shape = shapes[nation.Index];
            if (!IsLand)
            {
                Begin(shapeMeshes[nation.Index], "Mesh");
                m_Text.Append("\"m_Name\": ")
                    .Append(Quote(nation.Name + GameNames.NationShapeSuffix))
                    .Append("}, \"mesh\": ")
                    .Append(shapeGrid.MeshText(nation.Index))
                    .Append('}');
            }
            GameObject(shape, nation.Name + GameNames.NationShapeSuffix, 0, new[] { kFilterClass });
            Transform(shape, -1, new List<long>(), null, null);
            Begin(shape.Components[0], "MeshFilter");
            m_Text.Append("\"m_GameObject\": ")
                .Append(Reference(shape.Object))
                .Append(", \"m_Mesh\": ")
                .Append(Reference(shapeMeshes[nation.Index]))
                .Append("}}");
        }

        GameObject(setup, "NationSetup", 0, new[] { kScriptClass });
        Transform(setup, -1, new List<long>(), null, null);
        Behaviour(setup, setup.Components[0], setupScript, "\"count\": 0");

        // The strikes find the crater painter beside the picker.
        GameObject(picker, "NationPicker", m_Settings.PickerTag, new[] { kScriptClass, kScriptClass });
        Transform(picker, -1, new List<long>(), null, null);
        var list = new StringBuilder("[");
        var colours = new StringBuilder("[");
        for (int i = 0; i < nations.Length; ++i)
        {
            list.Append(i > 0 ? ", " : "").Append(Reference(nations[i].Components[0]));
            colours.Append(i > 0 ? ", " : "").Append("{\"rgba\": 0}");
        }
        Behaviour(picker, picker.Components[0], pickerScript,
                  "\"nations\": " + list + "], \"nationColours\": " + colours + "]");
        Behaviour(picker, picker.Components[1], craterScript,
                  "\"globeRenderer\": " + Reference(globe.Components[1]) + ", \"workingTexture\": " +
                      Reference(map) + ", \"pristineTexture\": " + Reference(pristineMap));

        if (m_Settings.Panels)
        {
            Ids panels = Allocate(1);
            GameObject(panels, "NationPanelSetup", 0, new[] { kScriptClass });
            Transform(panels, -1, new List<long>(), null, null);
            Behaviour(panels, panels.Components[0], panelSetupScript, "\"nations\": []");
        }

        if (m_Settings.Sites > 0)
            WriteSites(spriteScript);

        if (m_Settings.Players)
        {
            for (int a = 1; a <= m_World.AllianceCount; ++a)
            {
                int home = -1;
                foreach (WorldGenerator.Nation nation in m_World.Nations)
                {
                    if (nation.Alliance == a)
                    {
                        home = nation.Index;
                        break;
                    }
                }
                Ids player = Allocate(1);
                GameObject(player, WorldGenerator.AllianceName(a), 0, new[] { kScriptClass });
                Transform(player, -1, new List<long>(), null, null);
                var levels = new StringBuilder("[");
                for (int k = 0; k < WorldGenerator.StartLevels.Length; ++k)
                    levels.Append(k > 0 ? ", " : "").Append(WorldGenerator.StartLevels[k]);
                levels.Append(']');
                if (IsLand)
                    Behaviour(
                        player, player.Components[0], playerScript,
                        "\"allianceName\": " + a + ", \"startLevels\": " + StartLevels(a) + ", \"marker\": " +
                            Reference(home >= 0 ? HomeMarker(a, m_World.Nations[home]) : 0) + PlayerLooks(a));
                else
                    Behaviour(player, player.Components[0], playerScript,
                              "\"allianceName\": " + a + ", \"startLevels\": " + levels +
                                  ", \"marker\": " + Reference(home >= 0 ? markers[home].Object : 0));
            }
        }
        return m_Text.ToString();
    }

    // The sites' names: places a player reads in the ticker's headlines (lower-cased there).
    static readonly string[] s_SiteNames = {
        "Kestrel Bay",  "Port Arlen", "Redmoor",     "Vell Dam",    "Lindholm",   "Cape Verity",
        "Marrow Falls", "Oakhaven",   "Stonebridge", "Ember Flats", "Greywater",  "Highcliff",
        "Saltmarsh",    "Northgate",  "Brightwell",  "Duskvale",    "Ironridge",  "Copperton",
        "Willowmere",   "Frostmoor",  "Sunhollow",   "Ravenport",   "Eastwick",   "Goldcrest",
        "Blue Harbour", "Westreach",  "Amberlee",    "Coldspring",  "Tarn Ridge", "Larkfield",
    };

    // The k-th site's name; past the list, a numbered one.
    public static string SiteName(int k)
    {
        return k < s_SiteNames.Length ? s_SiteNames[k]
                                      : "Site " + (k + 1).ToString(CultureInfo.InvariantCulture);
    }

    // Values 10 to 30 in steps of 5, spread over the sites; a sprite marker each, moved onto its
    // site by the binder.
    void WriteSites(long spriteScript)
    {
        long siteScript = m_Next++, registryScript = m_Next++, binderScript = m_Next++;
        Script(siteScript, "Site");
        Script(registryScript, "SiteRegistry");
        Script(binderScript, "SiteMarkerBinder");
        var list = new StringBuilder("[");
        for (int k = 0; k < m_Settings.Sites; ++k)
        {
            WorldGenerator.Nation nation =
                m_World.Nations[(int)((long)k * m_World.Nations.Length / m_Settings.Sites)];
            double length = Math.Sqrt(nation.X * nation.X + nation.Y * nation.Y + nation.Z * nation.Z);
            double ux = nation.X / length, uy = nation.Y / length, uz = nation.Z / length;
            string name = SiteName(k);
            Ids site = Allocate(1);
            GameObject(site, name, 0, new[] { kScriptClass });
            Transform(site, -1, new List<long>(), Vector(ux * SiteHeight, uy * SiteHeight, uz * SiteHeight),
                      UpTo(ux, uy, uz));
            Behaviour(site, site.Components[0], siteScript, "\"value\": " + (10 + (k * 3 % 5) * 5));
            list.Append(k > 0 ? ", " : "").Append(Reference(site.Components[0]));
        }
        Ids registry = Allocate(1);
        GameObject(registry, GameNames.SiteRegistryObject, m_Settings.SitesTag, new[] { kScriptClass });
        Transform(registry, -1, new List<long>(), null, null);
        Behaviour(registry, registry.Components[0], registryScript, "\"sites\": " + list + "]");
        for (int k = 0; k < m_Settings.Sites; ++k)
        {
            Ids mark = Allocate(3);
            Sprite(mark, "SiteMarker" + (k + 1).ToString("D2", CultureInfo.InvariantCulture),
                   m_Settings.SiteMarkerTag, -1, null, null, spriteScript, GameNames.SiteSprite, "");
        }
        Ids binder = Allocate(1);
        GameObject(binder, "SiteMarkerBinder", 0, new[] { kScriptClass });
        Transform(binder, -1, new List<long>(), null, null);
        Behaviour(binder, binder.Components[0], binderScript,
                  "\"sites\": [], \"registry\": " + Reference(registry.Components[0]));
    }

    // The panel object and its sprites: the action icon, the badge, the bar and the slots.
    Ids[] AllocatePanel()
    {
        var ids = new Ids[4 + PanelSlots];
        ids[0] = Allocate(1);
        for (int i = 1; i < ids.Length; ++i)
            ids[i] = Allocate(3);
        return ids;
    }

    void WritePanel(Ids[] ids, long nation, long panelScript, long spriteScript, long barScript)
    {
        Ids panel = ids[0], icon = ids[1], badge = ids[2], bar = ids[3];
        var children = new List<long>();
        for (int i = 1; i < ids.Length; ++i)
            children.Add(ids[i].Transform);
        // Turned a quarter about x: the sprites' faces look out along the nation's up axis.
        GameObject(panel, GameNames.NationPanelObject, 0, new[] { kScriptClass });
        Transform(panel, nation, children, Vector(0, kPanelLift, -kPanelDrop),
                  "{\"x\": 0.70710678, \"y\": 0, \"z\": 0, \"w\": 0.70710678}");
        Sprite(icon, GameNames.PanelStateIconObject, 0, panel.Transform, Vector(kIconX, 0, 0), null,
               spriteScript, GameNames.ActionBuildIcon, "");
        Sprite(badge, GameNames.PanelStateBadgeObject, 0, panel.Transform, Vector(kIconX + 2, 2, -0.1), null,
               spriteScript, GameNames.BadgeAction, "");
        Sprite(bar, GameNames.PanelProgressBarObject, 0, panel.Transform, Vector(kBarX, kBarY, 0), null,
               barScript, GameNames.PanelBarSprite,
               ", \"m_Dimensions\": {\"x\": " + Number(kBarWidthTexels) +
                   ", \"y\": " + Number(kBarHeightTexels) + "}, \"m_Anchor\": " + kAnchorMiddleLeft);
        var entries = new StringBuilder("[");
        for (int i = 0; i < PanelSlots; ++i)
        {
            Ids slot = ids[4 + i];
            // Inactive until the nation's tree shows its entries (the player's, or any once revealed).
            Sprite(slot, GameNames.PanelEntryObjectPrefix + i.ToString(CultureInfo.InvariantCulture), 0,
                   panel.Transform,
                   Vector(kSlotStep * (i % PanelSlotsPerRow), -kSlotStep * (i / PanelSlotsPerRow), 0), null,
                   spriteScript, GameNames.SlotEmpty, "", false);
            entries.Append(i > 0 ? ", " : "").Append(Reference(slot.Components[2]));
        }
        Behaviour(panel, panel.Components[0], panelScript,
                  "\"stateIcon\": " + Reference(icon.Components[2]) + ", \"progressBar\": " +
                      Reference(bar.Components[2]) + ", \"stateBadge\": " + Reference(badge.Components[2]) +
                      ", \"entries\": " + entries + "], \"barFullWidth\": 0");
    }

    // A sprite of the globe's collection: its mesh and renderer are the toolkit's to fill, its
    // id looked up by name when the scene is built.
    void Sprite(Ids ids, string name, int tag, long father, string position, string rotation, long script,
                string sprite, string fields, bool active = true)
    {
        GameObject(ids, name, tag, new[] { kFilterClass, kRendererClass, kScriptClass }, active);
        Transform(ids, father, new List<long>(), position, rotation);
        Begin(ids.Components[0], "MeshFilter");
        m_Text.Append("\"m_GameObject\": ").Append(Reference(ids.Object)).Append("}}");
        Begin(ids.Components[1], "MeshRenderer");
        m_Text.Append("\"m_GameObject\": ").Append(Reference(ids.Object)).Append("}}");
        Behaviour(ids, ids.Components[2], script,
                  "\"collection\": " + Quote("#" + GameNames.GlobeSpritesCollection) + ", \"m_SpriteId\": " +
                      Quote(SpriteMarker + GameNames.GlobeSpritesCollection + "/" + sprite) + fields);
    }

    // vorna-gamescene turns it into the sprite's id in its collection.
    public const string SpriteMarker = "@sprite:";

    // An object's path IDs: its game object, transform and further components.
    struct Ids
    {
        public long Object, Transform;
        public long[] Components;
    }

    Ids Allocate(int components)
    {
        var ids = new Ids { Object = m_Next++, Transform = m_Next++, Components = new long[components] };
        for (int i = 0; i < components; ++i)
            ids.Components[i] = m_Next++;
        return ids;
    }

    // The rotation taking the world's up axis to the unit direction.
    static string UpTo(double x, double y, double z)
    {
        return Quaternion(UpToQuaternion(x, y, z));
    }

    // As (x, y, z, w).
    static double[] UpToQuaternion(double x, double y, double z)
    {
        double w = 1.0 + y, qx = z, qy = 0.0, qz = -x;
        if (w < 1e-9)
        {
            w = 0.0;
            qx = 1.0;
            qz = 0.0;
        }
        double norm = Math.Sqrt(w * w + qx * qx + qy * qy + qz * qz);
        return new[] { qx / norm, qy / norm, qz / norm, w / norm };
    }

    static string Quaternion(double[] q)
    {
        return "{\"x\": " + Number(q[0]) + ", \"y\": " + Number(q[1]) + ", \"z\": " + Number(q[2]) +
               ", \"w\": " + Number(q[3]) + "}";
    }

    void Script(long pathID, string className, string assembly = kAssembly)
    {
        Begin(pathID, "MonoScript");
        m_Text.Append("\"m_Name\": \"")
            .Append(className)
            .Append("\", \"m_ClassName\": \"")
            .Append(className)
            .Append("\", \"m_AssemblyName\": \"")
            .Append(assembly)
            .Append("\"}}");
    }

    // Point filtering and clamping: the picker and the painters read exact texels, and a hit at
    // u or v = 1 rounds to the edge texel rather than wrapping to the far side.
    void MapTexture(long pathID, string name)
    {
        Begin(pathID, "Texture2D");
        m_Text.Append("\"m_Name\": ")
            .Append(Quote(name))
            .Append(", \"m_IsReadable\": true, ")
            .Append(
                "\"m_TextureSettings\": {\"m_FilterMode\": 0, \"m_Aniso\": 1, \"m_MipBias\": 0, \"m_WrapMode\": 1}}, ")
            .Append("\"image\": {\"png\": ")
            .Append(Quote(m_Settings.MapFile))
            .Append(", \"mipMap\": false, \"format\": \"RGBA32\"}}");
    }

    // The map's size, the tint everywhere and nothing revealed.
    void OverlayTexture(long pathID, string name)
    {
        Begin(pathID, "Texture2D");
        m_Text.Append("\"m_Name\": ")
            .Append(Quote(name))
            .Append(", \"m_IsReadable\": true, ")
            .Append(
                "\"m_TextureSettings\": {\"m_FilterMode\": 1, \"m_Aniso\": 1, \"m_MipBias\": 0, \"m_WrapMode\": 1}}, ")
            .Append("\"image\": {\"width\": ")
            .Append(m_Settings.Width)
            .Append(", \"height\": ")
            .Append(m_Settings.Height)
            .Append(", \"solid\": [")
            .Append(s_OverlayTint[0])
            .Append(", ")
            .Append(s_OverlayTint[1])
            .Append(", ")
            .Append(s_OverlayTint[2])
            .Append(", 0], \"mipMap\": false, \"format\": \"RGBA32\"}}");
    }

    string Shader(long pathID)
    {
        return "{\"m_FileID\": " + m_Settings.ShaderFile.ToString(CultureInfo.InvariantCulture) +
               ", \"m_PathID\": " + pathID.ToString(CultureInfo.InvariantCulture) + "}";
    }

    static string TexEnv(string property, long texture)
    {
        return "{\"first\": {\"name\": " + Quote(property) +
               "}, \"second\": {\"m_Texture\": " + Reference(texture) +
               ", \"m_Scale\": {\"x\": 1, \"y\": 1}, \"m_Offset\": {\"x\": 0, \"y\": 0}}}";
    }

    void Material(long pathID, string name, long shader, long texture)
    {
        Begin(pathID, "Material");
        m_Text.Append("\"m_Name\": ")
            .Append(Quote(name))
            .Append(", \"m_Shader\": ")
            .Append(Shader(shader))
            .Append(", \"m_SavedProperties\": {\"m_TexEnvs\": [")
            .Append(TexEnv("_MainTex", texture))
            .Append("], \"m_Floats\": [], \"m_Colors\": []}}}");
    }

    void GameObject(Ids ids, string name, int tag, int[] classes, bool active = true)
    {
        Begin(ids.Object, "GameObject");
        m_Text.Append("\"m_Component\": [{\"first\": ")
            .Append(kTransformClass)
            .Append(", \"second\": ")
            .Append(Reference(ids.Transform))
            .Append('}');
        for (int i = 0; i < classes.Length; ++i)
            m_Text.Append(", {\"first\": ")
                .Append(classes[i])
                .Append(", \"second\": ")
                .Append(Reference(ids.Components[i]))
                .Append('}');
        m_Text.Append("], \"m_Name\": ")
            .Append(Quote(name))
            .Append(", \"m_IsActive\": ")
            .Append(active ? "true" : "false");
        if (tag != 0)
            m_Text.Append(", \"m_Tag\": ").Append(tag.ToString(CultureInfo.InvariantCulture));
        m_Text.Append("}}");
    }

    void Renderer(Ids ids, long pathID, long material, bool enabled = true)
    {
        Begin(pathID, "MeshRenderer");
        m_Text.Append("\"m_GameObject\": ")
            .Append(Reference(ids.Object))
            .Append(enabled ? "" : ", \"m_Enabled\": false")
            .Append(", \"m_Materials\": [")
            .Append(Reference(material))
            .Append("]}}");
    }

    static string Vector(double x, double y, double z)
    {
        return "{\"x\": " + Number(x) + ", \"y\": " + Number(y) + ", \"z\": " + Number(z) + "}";
    }

    static string Number(double value)
    {
        return WorldGenerator.Number(value);
    }

    static string Quote(string text)
    {
        var quoted = new StringBuilder("\"");
        foreach (char c in text)
        {
            if (c == '"' || c == '\\')
                quoted.Append('\\');
            quoted.Append(c);
        }
        return quoted.Append('"').ToString();
    }

    StringBuilder m_Text
    {
        get {
            return m_Objects.Text;
        }
    }

    void Begin(long pathID, string type)
    {
        m_Objects.Begin(pathID, type);
    }

    void Transform(Ids ids, long father, List<long> children, string localPosition, string localRotation)
    {
        m_Objects.Transform(ids.Transform, ids.Object, father, children, localPosition, localRotation);
    }

    void Behaviour(Ids ids, long pathID, long script, string fields)
    {
        m_Objects.Behaviour(pathID, ids.Object, script, fields);
    }

    static string Reference(long pathID)
    {
        return BundleObjectText.Reference(pathID);
    }
}
