using System.Collections.Generic;

namespace AI
{
// One observing alliance's records of the alliances it observed, in the order first seen, and
// the sum of their trigger bits at the last UpdateAll (a plain sum of the bit sets, not a count).
public sealed class TitForTat
{
    readonly List<TFTEntry> m_Entries = new List<TFTEntry>();

    public int Total { get; private set; }

    public IReadOnlyList<TFTEntry> Entries
    {
        get {
            return m_Entries;
        }
    }

    // The record of an observed alliance, or null.
    public TFTEntry Find(Alliance.Name observed)
    {
        for (int i = 0; i < m_Entries.Count; ++i)
        {
            if (m_Entries[i].Observed == observed)
                return m_Entries[i];
        }
        return null;
    }

    // Records one act of the observed alliance, making its record on first use.
    public void Record(bool hostile, Alliance.Name observed)
    {
        TFTEntry entry = Find(observed);
        if (entry == null)
        {
            entry = new TFTEntry(observed);
            m_Entries.Add(entry);
        }
        entry.Record(hostile);
    }

    public void UpdateAll()
    {
        int total = 0;
        for (int i = 0; i < m_Entries.Count; ++i)
        {
            m_Entries[i].Evaluate();
            total += m_Entries[i].Flags;
        }
        Total = total;
    }

    public void Remove(Alliance.Name observed)
    {
        TFTEntry entry = Find(observed);
        if (entry != null)
            m_Entries.Remove(entry);
        UpdateAll();
    }

    // The first observed alliance with the most trigger bits set (as a number); None when no
    // record has any.
    public Alliance.Name MostHostile()
    {
        Alliance.Name most = Alliance.Name.None;
        int largest = 0;
        for (int i = 0; i < m_Entries.Count; ++i)
        {
            if (m_Entries[i].Flags > largest)
            {
                largest = m_Entries[i].Flags;
                most = m_Entries[i].Observed;
            }
        }
        return most;
    }

    // An observed alliance drawn at random from the engine-wide stream.
    public Alliance.Name RandomObserved()
    {
        return RandomObserved(GameRandom.Shared);
    }

    // An observed alliance drawn from [0, count - 1): with two or more records the last is never
    // drawn, with one it is the one returned; None when nothing was observed.
    public Alliance.Name RandomObserved(GameRandom random)
    {
        int count = m_Entries.Count;
        if (count == 0)
            return Alliance.Name.None;
        return m_Entries[random.Range(0, count - 1)].Observed;
    }
}
}
