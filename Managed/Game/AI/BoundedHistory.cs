using System;
using System.Collections.Generic;

// A list from oldest to newest that keeps at most Limit values: adding past the limit drops the
// oldest. Everything else is the linked list's. Adding through the list's own interfaces
// (ICollection<T>.Add) bypasses the limit; use Add.
public class BoundedHistory<T> : LinkedList<T>
{
    int m_Limit;

    public BoundedHistory(int limit)
    {
        m_Limit = limit;
    }

    // Lowering the limit drops the oldest values beyond it.
    public int Limit
    {
        get {
            return m_Limit;
        }
        set {
            while (Count > 0 && Count > value)
                RemoveFirst();
            m_Limit = value;
        }
    }

    public void Add(T value)
    {
        AddLast(value);
        if (Count > m_Limit)
            RemoveFirst();
    }

    public T Newest
    {
        get {
            if (Count == 0)
                throw new InvalidOperationException("The history is empty: it has no newest value.");
            return Last.Value;
        }
    }

    public T PopNewest()
    {
        T value = Newest;
        RemoveLast();
        return value;
    }
}
