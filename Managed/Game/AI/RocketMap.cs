using System;
using System.Collections.Generic;
using AI;

// The AI's register of rockets in flight: whoever launches a rocket records it here with the
// launching nation, the target and the aim point, and takes it out when it ends. A second list
// keeps every rocket recorded since the last reset, so that a rocket's end can be marked there.
// One instance for the run; main thread only.
//
// Rockets are matched by identity. Every removal of a recorded rocket takes it out of the active
// list (a heavy missile too), and a rocket that ended without being taken out is never handed to
// the AI as incoming.
public sealed class RocketMap
{
    static readonly RocketMap s_Instance = new RocketMap();

    List<RocketMapEntry> m_Active = new List<RocketMapEntry>();
    List<RocketMapEntry> m_History = new List<RocketMapEntry>();
    // Reused by RocketsAt.
    readonly List<RocketMapEntry> m_Found = new List<RocketMapEntry>();
    static readonly Comparison<RocketMapEntry> s_ByProgressDescending = CompareProgressDescending;

    RocketMap()
    {
    }

    public static RocketMap Instance
    {
        get {
            return s_Instance;
        }
    }

    // The rockets in flight, in recording order.
    public IReadOnlyList<RocketMapEntry> Active
    {
        get {
            return m_Active;
        }
    }

    // Every rocket recorded since the last reset, in recording order.
    public IReadOnlyList<RocketMapEntry> History
    {
        get {
            return m_History;
        }
    }

    public RocketMapEntry AddRocketEntry(IFlyingObject rocket, INation launcher, INation target,
                                         VornaEngine.Vector3 aimPoint)
    {
        if (rocket == null)
            throw new ArgumentNullException("rocket");
        var entry = new RocketMapEntry(rocket, launcher, target, aimPoint);
        m_Active.Add(entry);
        m_History.Add(entry);
        return entry;
    }

    // Takes the rocket's first entry out of the active list; nothing when it has none.
    public void RemoveRocket(IFlyingObject rocket)
    {
        int index = IndexOf(m_Active, rocket);
        if (index >= 0)
            m_Active.RemoveAt(index);
    }

    // RemoveRocket, then with mark set marks the rocket's first entry in the history.
    public void RemoveRocketAndMark(IFlyingObject rocket, bool mark)
    {
        RemoveRocket(rocket);
        if (!mark)
            return;
        int index = IndexOf(m_History, rocket);
        if (index >= 0)
            m_History[index].Marked = true;
    }

    // RemoveRocket, then the rocket's first entry leaves the history too.
    public void RemoveRocketEverywhere(IFlyingObject rocket)
    {
        RemoveRocket(rocket);
        int index = IndexOf(m_History, rocket);
        if (index >= 0)
            m_History.RemoveAt(index);
    }

    // Of the live rockets aimed at a nation that now belongs to the alliance, the one that has come
    // furthest (greatest progress; on a tie either); null when there is none.
    public RocketMapEntry RocketsAt(Alliance alliance)
    {
        m_Found.Clear();
        for (int i = 0; i < m_Active.Count; ++i)
        {
            RocketMapEntry entry = m_Active[i];
            if (entry.Rocket.IsAlive && entry.Target != null &&
                ReferenceEquals(entry.Target.Owner, alliance) && alliance != null)
                m_Found.Add(entry);
        }
        if (m_Found.Count == 0)
            return null;
        m_Found.Sort(s_ByProgressDescending);
        RocketMapEntry furthest = m_Found[0];
        m_Found.Clear();
        return furthest;
    }

    // Empties the rockets' parent in the scene, discards every live missile, interceptor and
    // bomber, and forgets every entry.
    public void Reset()
    {
        RocketContainer.ClearInScene();
        AIWorld.Current.Scene.DiscardFlyingObjects();
        m_Active = new List<RocketMapEntry>();
        m_History = new List<RocketMapEntry>();
    }

    static int IndexOf(List<RocketMapEntry> entries, IFlyingObject rocket)
    {
        for (int i = 0; i < entries.Count; ++i)
        {
            if (ReferenceEquals(entries[i].Rocket, rocket))
                return i;
        }
        return -1;
    }

    static int CompareProgressDescending(RocketMapEntry first, RocketMapEntry second)
    {
        float a = first.Rocket.Progress;
        float b = second.Rocket.Progress;
        if (b < a)
            return -1;
        if (b > a)
            return 1;
        return 0;
    }
}
