using System;
using System.Collections.Generic;
using System.Globalization;
using AI;
using VornaEngine;

// A writing aid for scripted sessions: "nations-report=F1,F2,..." on the command line logs, at
// each of those frames, every nation (alliance, state, health, rockets, its place on the globe,
// the timeline's screen point of the ground under it, y down, with "back" when it faces away
// from the camera, capacity, arms level and neighbours), every radial menu item that takes a
// tap and every site hit or showing its hit marker. Without the setting nothing is added to the
// scene.
public class NationsReport : MonoBehaviour
{
    public const string Key = "nations-report";

    int[] m_Frames = new int[0];

    // The frames the command line names; none when it names none or a malformed list.
    public static int[] FramesFrom(string[] arguments)
    {
        string prefix = Key + "=";
        foreach (string argument in arguments)
        {
            if (!argument.StartsWith(prefix, StringComparison.Ordinal))
                continue;
            var frames = new List<int>();
            foreach (string part in argument.Substring(prefix.Length).Split(','))
            {
                int frame;
                if (!int.TryParse(part, NumberStyles.None, CultureInfo.InvariantCulture, out frame))
                {
                    Debug.LogError("NationsReport: " + Key + " takes frame numbers, not '" + part + "'");
                    return new int[0];
                }
                frames.Add(frame);
            }
            return frames.ToArray();
        }
        return new int[0];
    }

    // Adds the report to the holder when the command line asks for it.
    public static void AttachFromCommandLine(GameObject holder)
    {
        int[] frames = FramesFrom(Environment.GetCommandLineArgs());
        if (frames.Length == 0)
            return;
        NationsReport report = holder.AddComponent<NationsReport>();
        report.m_Frames = frames;
    }

    void LateUpdate()
    {
        if (Array.IndexOf(m_Frames, Time.frameCount) >= 0)
            Write(Time.frameCount);
    }

    public static void Write(int frame)
    {
        Camera eye = Camera.main;
        AIManager registry = AIManager.Instance;
        var lines = new System.Text.StringBuilder();
        lines.Append("NationsReport: frame ").Append(frame).Append('\n');
        IReadOnlyList<INation> nations = registry != null ? registry.GetNations() : null;
        for (int i = 0; nations != null && i < nations.Count; i++)
        {
            var nation = nations[i] as Nation;
            if (nation == null)
                continue;
            Vector3 at = nation.transform.position;
            lines.Append("nation ").Append(nation.name).Append(' ').Append(nation.alliance.ToString());
            lines.Append(" state ").Append(nation.state).Append(" health ").Append(nation.health);
            lines.Append(" rockets ")
                .Append(nation.rocketCounts[0])
                .Append('/')
                .Append(nation.rocketCounts[1]);
            lines.Append('/').Append(nation.rocketCounts[2]).Append(" world ").Append(Format(at.x));
            lines.Append(',').Append(Format(at.y)).Append(',').Append(Format(at.z));
            AppendScreen(lines, eye, Ground(at));
            TechTree tree = nation.GetStateRecord();
            lines.Append(" capacity ").Append(nation.capacity);
            if (tree != null)
                lines.Append(" arms ").Append(tree.GetLevel(TechTree.Branches.Arms));
            string separator = " neighbours ";
            for (int n = 0; n < nation.neighbours.Length; n++)
            {
                if (nation.neighbours[n] == null)
                    continue;
                lines.Append(separator).Append(nation.neighbours[n].name);
                separator = ",";
            }
            lines.Append('\n');
        }
        foreach (VornaEngine.Object found in FindObjectsOfType(typeof(RadialMenu)))
        {
            var menu = (RadialMenu)found;
            for (int i = 0; menu.items != null && i < menu.items.Length; i++)
            {
                Collider tapped =
                    menu.colliders != null && i < menu.colliders.Length ? menu.colliders[i] : null;
                if (tapped == null || !tapped.enabled)
                    continue;
                lines.Append("item ").Append(tapped.gameObject.name);
                AppendScreen(lines, eye, tapped.transform.position);
                lines.Append('\n');
            }
        }
        AppendHitSites(lines);
        Debug.Log(lines.ToString());
    }

    // A site that a strike has hit, or whose marker shows the hit look: one that a reset missed
    // shows here in the next war.
    static void AppendHitSites(System.Text.StringBuilder lines)
    {
        foreach (VornaEngine.Object found in FindObjectsOfType(typeof(SiteRegistry)))
        {
            var registry = (SiteRegistry)found;
            for (int i = 0; registry.sites != null && i < registry.sites.Length; i++)
            {
                Site site = registry.sites[i];
                if (site == null)
                    continue;
                plkBaseSprite marker = site.marker;
                string look = marker != null && marker.Collection != null && marker.spriteId >= 0 &&
                                      marker.spriteId < marker.Collection.definitions.Length
                                  ? marker.Collection.definitions[marker.spriteId].name
                                  : "";
                if (site.hit || look == GameNames.SiteHitSprite)
                    lines.Append("site ")
                        .Append(site.name)
                        .Append(site.hit ? " hit" : " armed")
                        .Append(" marker ")
                        .Append(look)
                        .Append('\n');
            }
        }
    }

    // The nation's place stands above the ground; seen aslant, its own screen point lies over
    // other ground, so a tap there would pick a neighbour or the sea.
    static Vector3 Ground(Vector3 at)
    {
        RaycastHit hit;
        return Physics.Raycast(at, -at, out hit, at.magnitude) ? hit.point : at;
    }

    // The timeline's point: x right, y down from the top of the screen.
    static void AppendScreen(System.Text.StringBuilder lines, Camera eye, Vector3 at)
    {
        if (eye == null)
            return;
        Vector3 screen = eye.WorldToScreenPoint(at);
        lines.Append(" screen ").Append(Mathf.RoundToInt(screen.x)).Append(',');
        lines.Append(Mathf.RoundToInt(Screen.height - screen.y));
        Vector3 toEye = eye.transform.position - at;
        if (Vector3.Dot(toEye, at) < 0f)
            lines.Append(" back");
    }

    static string Format(float value)
    {
        return value.ToString("0.0", CultureInfo.InvariantCulture);
    }
}
