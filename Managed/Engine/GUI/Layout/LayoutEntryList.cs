using System;
using System.Collections;
using System.Collections.Generic;
using System.Runtime.CompilerServices;

namespace VornaEngine
{
// A group's children in call order. The passes walk the array itself: a shared generic list's
// indexer and enumerator are calls the JIT does not inline, and they cost more than the
// measuring of a plain entry.
//
// The Layout pass refills a group's list in place: the entries of the last pass stay in the slots
// past the count, and the pass takes the one in the slot it fills when it is of the class the
// call needs, so a window that shows the same controls again allocates no entries.
internal sealed class LayoutEntryList : IEnumerable<LayoutEntry>
{
    internal LayoutEntry[] items = new LayoutEntry[4];
    int m_Count;
    // Slots below this hold an entry (the live ones, then those kept from the last pass).
    int m_Filled;
    // Moves whenever any list gains or loses a live entry: a group's walk order made at another
    // figure is stale.
    internal static long structureEpoch = 1;

    public int Count
    {
        get {
            return m_Count;
        }
    }

    public LayoutEntry this[int index]
    {
        get
        {
            if ((uint)index >= (uint)m_Count)
                throw new ArgumentOutOfRangeException("index");
            return items[index];
        }
    }

    public void Add(LayoutEntry entry)
    {
        if (m_Count == items.Length)
            Array.Resize(ref items, items.Length * 2);
        items[m_Count++] = entry;
        ++structureEpoch;
        if (m_Count > m_Filled)
            m_Filled = m_Count;
    }

    // Empties the list and keeps its entries for the pass that fills it again.
    public void BeginRefill()
    {
        m_Count = 0;
        ++structureEpoch;
    }

    // The kept entry in the slot the next Add fills when it is of exactly this class, else null.
    public LayoutEntry KeptEntry(Type kind)
    {
        if (m_Count >= m_Filled)
            return null;
        LayoutEntry kept = items[m_Count];
        return kept.GetType() == kind ? kept : null;
    }

    // The entries kept from the last pass that this one did not take are let go. Every group's
    // measure asks, and mostly none are left: the test is inlined, the clearing a call.
    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    public void DropKept()
    {
        if (m_Filled > m_Count)
            ClearKept();
    }

    void ClearKept()
    {
        Array.Clear(items, m_Count, m_Filled - m_Count);
        m_Filled = m_Count;
    }

    public IEnumerator<LayoutEntry> GetEnumerator()
    {
        for (int i = 0; i < m_Count; ++i)
            yield return items[i];
    }

    IEnumerator IEnumerable.GetEnumerator()
    {
        return GetEnumerator();
    }
}
}
