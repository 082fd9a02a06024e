using System;

namespace Gestures
{
// A list of callbacks of one delegate type, called in subscription order. A subscriber whose
// engine object was destroyed (a level load, Destroy) is dropped instead of called, so class-wide
// lists never reach dead behaviours. Calling walks a snapshot that changes only when the list
// does, so a steady frame allocates nothing.
public class CallbackList<T>
    where T : class
{
    static readonly Delegate[] s_None = new Delegate[0];

    Delegate m_Combined;
    Delegate[] m_Calls = s_None;

    public int Count
    {
        get {
            return m_Calls.Length;
        }
    }

    public void Add(T callback)
    {
        if (callback == null)
            return;
        m_Combined = Delegate.Combine(m_Combined, (Delegate)(object)callback);
        Refresh();
    }

    public void Remove(T callback)
    {
        if (callback == null)
            return;
        m_Combined = Delegate.Remove(m_Combined, (Delegate)(object)callback);
        Refresh();
    }

    public void Clear()
    {
        m_Combined = null;
        m_Calls = s_None;
    }

    // The callbacks as they stand; later changes make a new array, never change this one.
    public Delegate[] Snapshot()
    {
        return m_Calls;
    }

    // Whether the callback belongs to an engine object that no longer exists; such a callback is
    // removed from the list.
    public bool DropIfGone(Delegate callback)
    {
        VornaEngine.Object owner = callback.Target as VornaEngine.Object;
        if (ReferenceEquals(owner, null) || owner != null)
            return false;
        m_Combined = Delegate.Remove(m_Combined, callback);
        Refresh();
        return true;
    }

    void Refresh()
    {
        m_Calls = m_Combined != null ? m_Combined.GetInvocationList() : s_None;
    }
}
}
