using System;
using System.Collections.Generic;
using System.Globalization;
using System.Text;

// The parts of a land globe's level that a lattice world lacks: the sea's material over the map
// and the relief, every alliance's looks (its land, its busy land, its border and its highlight,
// and the neutral ones), and each nation's land, mark and border under it, drawn from the meshes
// of GlobeOutlines (the land mesh is also the nation's shape).
public sealed partial class GlobeBundleText
{
    // The alliances' land colours 1..11 (after their flags), index 0 the neutral land.
    static readonly int[][] s_LandColours = {
        new[] { 124, 138, 92 }, new[] { 196, 72, 60 }, new[] { 78, 122, 214 }, new[] { 62, 158, 84 },
        new[] { 228, 152, 52 }, new[] { 140, 82, 176 }, new[] { 104, 106, 122 }, new[] { 34, 166, 170 },
        new[] { 226, 220, 198 }, new[] { 166, 114, 62 }, new[] { 218, 186, 64 }, new[] { 200, 78, 150 },
    };
    static readonly int[] s_DestroyedColour = { 46, 38, 34 };
    static readonly float[] s_TargetMark = { 1f, 0.9f, 0.25f, 0.7f };
    static readonly float[] s_DestroyedMark = { 0.62f, 0.1f, 0.08f, 0.85f };
    // The busy land is the owner's mixed this far toward white, the border farther.
    const double kBusyLift = 0.35;
    const double kBorderLift = 0.5;

    // Path IDs of the looks: per alliance 0..K its land, busy land, border and highlight (none
    // for the neutral 0), then the destroyed land and the two marks.
    sealed class LandLooks
    {
        public long[] Land, Busy, Border, Highlight;
        public long Destroyed, TargetMark, DestroyedMark;
    }

    LandLooks m_Looks;

    bool IsLand
    {
        get { return m_Settings.Land != null; }
    }

    void ReliefTexture(long pathID)
    {
        Begin(pathID, "Texture2D");
        m_Text.Append("\"m_Name\": ").Append(Quote(GameNames.GlobeObject + "Relief"))
            .Append(", \"m_TextureSettings\": {\"m_FilterMode\": 1, \"m_Aniso\": 1, \"m_MipBias\": 0, \"m_WrapMode\": 0}}, ")
            .Append("\"image\": {\"png\": ").Append(Quote(m_Settings.ReliefFile)).Append(", \"mipMap\": false, \"format\": \"RGBA32\"}}");
    }

    void SeaMaterial(long pathID, long map, long relief)
    {
        Begin(pathID, "Material");
        m_Text.Append("\"m_Name\": ").Append(Quote(GameNames.GlobeObject)).Append(", \"m_Shader\": ").Append(Shader(m_Settings.ShaderPathID))
            .Append(", \"m_SavedProperties\": {\"m_TexEnvs\": [").Append(TexEnv("_MainTex", map)).Append(", ").Append(TexEnv("_ReliefTex", relief))
            .Append("], \"m_Floats\": [], \"m_Colors\": []}}}");
    }

    void WriteLooks(long map, long relief)
    {
        int count = m_World.AllianceCount + 1;
        m_Looks = new LandLooks { Land = new long[count], Busy = new long[count], Border = new long[count], Highlight = new long[count] };
        for (int a = 0; a < count; ++a)
        {
            int[] colour = s_LandColours[a];
            string name = a == 0 ? "Neutral" : WorldGenerator.AllianceName(a);
            m_Looks.Land[a] = m_Next++;
            LandMaterial(m_Looks.Land[a], name + "Land", colour, 0.0, map, relief);
            m_Looks.Busy[a] = m_Next++;
            LandMaterial(m_Looks.Busy[a], name + "Busy", colour, kBusyLift, map, relief);
            m_Looks.Border[a] = m_Next++;
            ColourMaterial(m_Looks.Border[a], name + "Border", m_Settings.BorderShaderPathID, Lifted(colour, kBorderLift), 1f, null);
            if (a == 0)
                continue;
            // The computer player fades its alpha in and out when it blinks its nations.
            m_Looks.Highlight[a] = m_Next++;
            ColourMaterial(m_Looks.Highlight[a], name + "Highlight", m_Settings.MarkShaderPathID, Lifted(colour, 0.6), 0f, 0f);
        }
        m_Looks.Destroyed = m_Next++;
        LandMaterial(m_Looks.Destroyed, "DestroyedLand", s_DestroyedColour, 0.0, map, relief);
        m_Looks.TargetMark = m_Next++;
        ColourMaterial(m_Looks.TargetMark, "TargetMark", m_Settings.MarkShaderPathID,
                       new[] { s_TargetMark[0], s_TargetMark[1], s_TargetMark[2] }, s_TargetMark[3], 1f);
        m_Looks.DestroyedMark = m_Next++;
        ColourMaterial(m_Looks.DestroyedMark, "DestroyedMark", m_Settings.MarkShaderPathID,
                       new[] { s_DestroyedMark[0], s_DestroyedMark[1], s_DestroyedMark[2] }, s_DestroyedMark[3], 1f);
    }

    static float[] Lifted(int[] colour, double lift)
    {
        var lifted = new float[3];
        for (int c = 0; c < 3; ++c)
            lifted[c] = (float)((colour[c] + (255 - colour[c]) * lift) / 255.0);
        return lifted;
    }

    void LandMaterial(long pathID, string name, int[] colour, double lift, long map, long relief)
    {
        float[] c = Lifted(colour, lift);
        Begin(pathID, "Material");
        m_Text.Append("\"m_Name\": ").Append(Quote(name)).Append(", \"m_Shader\": ").Append(Shader(m_Settings.LandShaderPathID))
            .Append(", \"m_SavedProperties\": {\"m_TexEnvs\": [").Append(TexEnv("_MainTex", map)).Append(", ").Append(TexEnv("_ReliefTex", relief))
            .Append("], \"m_Floats\": [], \"m_Colors\": [").Append(ColourProperty("_Color", c, 1f)).Append("]}}}");
    }

    // A flat colour; stripes as the mark shader's float when given.
    void ColourMaterial(long pathID, string name, long shader, float[] colour, float alpha, float? stripes)
    {
        Begin(pathID, "Material");
        m_Text.Append("\"m_Name\": ").Append(Quote(name)).Append(", \"m_Shader\": ").Append(Shader(shader))
            .Append(", \"m_SavedProperties\": {\"m_TexEnvs\": [], \"m_Floats\": [");
        if (stripes.HasValue)
            m_Text.Append("{\"first\": {\"name\": \"_Stripes\"}, \"second\": ").Append(Number(stripes.Value)).Append('}');
        m_Text.Append("], \"m_Colors\": [").Append(ColourProperty("_Color", colour, alpha)).Append("]}}}");
    }

    static string ColourProperty(string name, float[] c, float alpha)
    {
        return "{\"first\": {\"name\": " + Quote(name) + "}, \"second\": {\"r\": " + Number(c[0]) + ", \"g\": " + Number(c[1]) + ", \"b\": " +
               Number(c[2]) + ", \"a\": " + Number(alpha) + "}}";
    }

    // The slots of a nation at home in the alliance (0 neutral): its land, destroyed, target
    // mark, busy land and destroyed mark.
    string LandSlots(int alliance)
    {
        return "[" + Reference(m_Looks.Land[alliance]) + ", " + Reference(m_Looks.Destroyed) + ", " + Reference(m_Looks.TargetMark) + ", " +
               Reference(m_Looks.Busy[alliance]) + ", " + Reference(m_Looks.DestroyedMark) + "]";
    }

    // What the computer player of the alliance hands its nations when it plays and when it lets
    // them go, and the highlight it blinks.
    string PlayerLooks(int alliance)
    {
        return ", \"activeMaterial\": " + Reference(m_Looks.Land[alliance]) + ", \"activeAlternateMaterial\": " + Reference(m_Looks.Busy[alliance]) +
               ", \"releaseMaterial\": " + Reference(m_Looks.Land[0]) + ", \"releaseAlternateMaterial\": " + Reference(m_Looks.Busy[0]) +
               ", \"highlightMaterial\": " + Reference(m_Looks.Highlight[alliance]);
    }

    // The alliance's start levels as the alliance selection shows them.
    static string StartLevels(int alliance)
    {
        var levels = new StringBuilder("[");
        for (int b = 0; b < AllianceStartTechnology.BranchCount; ++b)
            levels.Append(b > 0 ? ", " : "").Append(AllianceStartTechnology.Level(alliance, b).ToString(CultureInfo.InvariantCulture));
        return levels.Append(']').ToString();
    }

    // A nation's three drawn parts and their meshes (the land mesh also the nation's shape).
    sealed class LandParts
    {
        public Ids Land, Mark, Border;
        public long LandMesh, BorderMesh;
    }

    LandParts AllocateLandParts()
    {
        return new LandParts { Land = Allocate(2), Mark = Allocate(2), Border = Allocate(2), LandMesh = m_Next++, BorderMesh = m_Next++ };
    }

    // The meshes are in the globe's frame: each part undoes its nation's placement (it hangs
    // MarkerHeight out along its up axis) so that it is drawn where its vertices say.
    // An empty object on the surface above the alliance's first nation, where its super weapon's
    // missile lifts off; the land's own marks show targets, not the alliance.
    long HomeMarker(int alliance, WorldGenerator.Nation nation)
    {
        double length = Math.Sqrt(nation.X * nation.X + nation.Y * nation.Y + nation.Z * nation.Z);
        double ux = nation.X / length, uy = nation.Y / length, uz = nation.Z / length;
        Ids home = Allocate(0);
        GameObject(home, WorldGenerator.AllianceName(alliance) + GameNames.AllianceHomeSuffix, 0, new int[0]);
        Transform(home, -1, new List<long>(), Vector(ux * MarkerHeight, uy * MarkerHeight, uz * MarkerHeight), UpTo(ux, uy, uz));
        return home.Object;
    }

    void WriteLandParts(LandParts parts, WorldGenerator.Nation nation, long father, double ux, double uy, double uz)
    {
        Begin(parts.LandMesh, "Mesh");
        m_Text.Append("\"m_Name\": ").Append(Quote(nation.Name + GameNames.NationLandSuffix)).Append("}, \"mesh\": ")
            .Append(m_Settings.Outlines.LandMeshText(nation.Index)).Append('}');
        Begin(parts.BorderMesh, "Mesh");
        m_Text.Append("\"m_Name\": ").Append(Quote(nation.Name + GameNames.NationBorderSuffix)).Append("}, \"mesh\": ")
            .Append(m_Settings.Outlines.BorderMeshText(nation.Index)).Append('}');
        double[] q = UpToQuaternion(ux, uy, uz);
        string undo = Quaternion(new[] { -q[0], -q[1], -q[2], q[3] });
        string down = Vector(0, -MarkerHeight, 0);
        int home = nation.Alliance;
        DrawnPart(parts.Land, nation.Name + GameNames.NationLandSuffix, father, down, undo, parts.LandMesh, m_Looks.Land[home], true);
        DrawnPart(parts.Mark, nation.Name + GameNames.NationMarkerSuffix, father, down, undo, parts.LandMesh, m_Looks.TargetMark, false);
        DrawnPart(parts.Border, nation.Name + GameNames.NationBorderSuffix, father, down, undo, parts.BorderMesh, m_Looks.Border[home], true);
    }

    void DrawnPart(Ids ids, string name, long father, string position, string rotation, long mesh, long material, bool shown)
    {
        GameObject(ids, name, 0, new[] { kFilterClass, kRendererClass });
        Transform(ids, father, new List<long>(), position, rotation);
        Begin(ids.Components[0], "MeshFilter");
        m_Text.Append("\"m_GameObject\": ").Append(Reference(ids.Object)).Append(", \"m_Mesh\": ").Append(Reference(mesh)).Append("}}");
        Begin(ids.Components[1], "MeshRenderer");
        m_Text.Append("\"m_GameObject\": ").Append(Reference(ids.Object)).Append(", \"m_Enabled\": ").Append(shown ? "true" : "false")
            .Append(", \"m_Materials\": [").Append(Reference(material)).Append("]}}");
    }
}
