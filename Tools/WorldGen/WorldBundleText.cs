using System.Collections.Generic;
using System.Globalization;
using System.Text;

// A generated world as the objects of a level's bundle text: path IDs from a base on, every
// reference within the same file. The script fields are those of WorldRecord, SimNation and
// AIPlayer; the names come from GameNames.
public sealed class WorldBundleText
{
    const int kTransformClass = 4;
    const int kScriptClass = 114;
    const string kAssembly = "Assembly-CSharp.dll";

    readonly WorldGenerator.World m_World;
    readonly BundleObjectText m_Objects = new BundleObjectText();
    long m_Next;

    public WorldBundleText(WorldGenerator.World world, long firstPathID)
    {
        m_World = world;
        m_Next = firstPathID;
    }

    // An object's three path IDs: its game object, transform and script component.
    struct Ids
    {
        public long Object, Transform, Script;
    }

    public string Write()
    {
        long nationScript = m_Next++, playerScript = m_Next++, recordScript = m_Next++;
        Script(nationScript, "SimNation");
        Script(playerScript, "AIPlayer");
        Script(recordScript, "WorldRecord");

        Ids root = Allocate();
        var regionNames = new List<string>();
        for (int a = 1; a <= m_World.AllianceCount; ++a)
            regionNames.Add(GameNames.RegionObjectPrefix + a);
        regionNames.Add(GameNames.NeutralRegionObject);
        var regions = new Dictionary<string, Ids>();
        foreach (string name in regionNames)
            regions[name] = Allocate();
        var nations = new Ids[m_World.Nations.Length];
        for (int i = 0; i < nations.Length; ++i)
            nations[i] = Allocate();
        var alliances = new Ids[m_World.AllianceCount + 1];
        for (int a = 1; a <= m_World.AllianceCount; ++a)
            alliances[a] = Allocate();

        var rootChildren = new List<long>();
        foreach (string name in regionNames)
            rootChildren.Add(regions[name].Transform);
        for (int a = 1; a <= m_World.AllianceCount; ++a)
            rootChildren.Add(alliances[a].Transform);
        GameObject(root, GameNames.WorldObject, true);
        Transform(root, -1, rootChildren, null);
        Behaviour(root, recordScript,
                  "\"seed\": " + m_World.Seed.ToString(CultureInfo.InvariantCulture) +
                      ", \"nations\": " + m_World.Nations.Length.ToString(CultureInfo.InvariantCulture) +
                      ", \"alliances\": " + m_World.AllianceCount.ToString(CultureInfo.InvariantCulture));

        foreach (string name in regionNames)
        {
            var members = new List<long>();
            foreach (WorldGenerator.Nation nation in m_World.Nations)
            {
                if (nation.RegionName == name)
                    members.Add(nations[nation.Index].Transform);
            }
            GameObject(regions[name], name, false);
            Transform(regions[name], root.Transform, members, null);
        }

        foreach (WorldGenerator.Nation nation in m_World.Nations)
        {
            Ids ids = nations[nation.Index];
            GameObject(ids, nation.Name, true);
            Transform(ids, regions[nation.RegionName].Transform, new List<long>(),
                      "{\"x\": " + WorldGenerator.Number(nation.X) +
                          ", \"y\": " + WorldGenerator.Number(nation.Y) +
                          ", \"z\": " + WorldGenerator.Number(nation.Z) + "}");
            var neighbours = new StringBuilder("[");
            for (int k = 0; k < nation.Neighbours.Length; ++k)
            {
                if (k > 0)
                    neighbours.Append(", ");
                neighbours.Append(Reference(nations[nation.Neighbours[k]].Script));
            }
            neighbours.Append(']');
            Behaviour(ids, nationScript,
                      "\"index\": " + nation.Index.ToString(CultureInfo.InvariantCulture) +
                          ", \"radius\": " + WorldGenerator.Number(nation.Radius) +
                          ", \"alliance\": " + nation.Alliance.ToString(CultureInfo.InvariantCulture) +
                          ", \"homeAlliance\": " + nation.Alliance.ToString(CultureInfo.InvariantCulture) +
                          ", \"rockets\": [" + nation.Rockets[0] + ", " + nation.Rockets[1] + ", " +
                          nation.Rockets[2] + "], \"neighbours\": " + neighbours);
        }

        for (int a = 1; a <= m_World.AllianceCount; ++a)
        {
            GameObject(alliances[a], WorldGenerator.AllianceName(a), true);
            Transform(alliances[a], root.Transform, new List<long>(), null);
            var levels = new StringBuilder("[");
            for (int b = 0; b < WorldGenerator.StartLevels.Length; ++b)
                levels.Append(b > 0 ? ", " : "")
                    .Append(WorldGenerator.StartLevels[b].ToString(CultureInfo.InvariantCulture));
            levels.Append(']');
            Behaviour(alliances[a], playerScript,
                      "\"allianceName\": " + a.ToString(CultureInfo.InvariantCulture) +
                          ", \"startLevels\": " + levels);
        }
        return m_Text.ToString();
    }

    Ids Allocate()
    {
        return new Ids { Object = m_Next++, Transform = m_Next++, Script = m_Next++ };
    }

    void Script(long pathID, string className)
    {
        Begin(pathID, "MonoScript");
        m_Text.Append("\"m_Name\": \"")
            .Append(className)
            .Append("\", \"m_ClassName\": \"")
            .Append(className)
            .Append("\", \"m_AssemblyName\": \"")
            .Append(kAssembly)
            .Append("\"}}");
    }

    // Regions carry no script.
    void GameObject(Ids ids, string name, bool scripted)
    {
        Begin(ids.Object, "GameObject");
        m_Text.Append("\"m_Component\": [{\"first\": ")
            .Append(kTransformClass)
            .Append(", \"second\": ")
            .Append(Reference(ids.Transform))
            .Append('}');
        if (scripted)
            m_Text.Append(", {\"first\": ")
                .Append(kScriptClass)
                .Append(", \"second\": ")
                .Append(Reference(ids.Script))
                .Append('}');
        m_Text.Append("], \"m_Name\": \"").Append(name).Append("\", \"m_IsActive\": true}}");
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

    void Transform(Ids ids, long father, List<long> children, string localPosition)
    {
        m_Objects.Transform(ids.Transform, ids.Object, father, children, localPosition, null);
    }

    void Behaviour(Ids ids, long script, string fields)
    {
        m_Objects.Behaviour(ids.Script, ids.Object, script, fields);
    }

    static string Reference(long pathID)
    {
        return BundleObjectText.Reference(pathID);
    }
}
