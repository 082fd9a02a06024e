using System.Collections.Generic;
using System.Text;
using VornaEngine;

// A developer's button: writes one line per nation on the globe to a file in the documents
// folder, its fields apart by tabs:
//   <name> <alliance number> <x>,<y>,<z> <tech tree capacity> <capacity> <rockets 0> <1> <2> <neighbour>...
// It changes nothing.
public class NationDumpScreen : MonoBehaviour
{
    public const string FieldSeparator = "\t";
    public const string PositionSeparator = ",";

    // Not serialized: no scene may choose where the dump goes.
    readonly string m_FileName = GameNames.NationDumpFile;

    void OnGUI()
    {
        if (GUI.Button(new Rect(10f, 10f, 100f, 30f), GameNames.NationDumpLabel))
            Dump();
    }

    // The path written, or null when no file could be written.
    public string Dump()
    {
        string path = DumpText.PathFor(m_FileName);
        if (path.Length == 0)
        {
            Debug.LogError("NationDumpScreen: the player has no documents folder to write to");
            return null;
        }
        var lines = new List<string>();
        foreach (GameObject holder in GameObject.FindGameObjectsWithTag(GameNames.NationTag))
        {
            Nation nation = holder.GetComponent<Nation>();
            if (nation != null)
                lines.Add(Line(holder.name, nation));
        }
        return DumpText.Write(path, lines.ToArray()) ? path : null;
    }

    static string Line(string name, Nation nation)
    {
        var line = new StringBuilder(name);
        Vector3 position = nation.transform.position;
        Field(line, DumpText.Of((int)nation.alliance));
        Field(line, DumpText.Of(position.x) + PositionSeparator + DumpText.Of(position.y) +
                        PositionSeparator + DumpText.Of(position.z));
        Field(line, nation.techTree != null ? DumpText.Of(nation.techTree.Capacity) : "null");
        Field(line, DumpText.Of(nation.capacity));
        for (int kind = 0; kind < 3; kind++)
            Field(line, kind < nation.rocketCounts.Length ? DumpText.Of(nation.rocketCounts[kind]) : "0");
        foreach (Nation neighbour in nation.neighbours)
            Field(line, DumpText.Of(neighbour));
        return line.ToString();
    }

    static void Field(StringBuilder line, string text)
    {
        line.Append(FieldSeparator).Append(text);
    }
}
