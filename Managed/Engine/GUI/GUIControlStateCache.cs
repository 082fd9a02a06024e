using System;
using System.Collections.Generic;

namespace VornaEngine
{
// One state object per control ID for the controls that keep state between passes. A pass marks
// the IDs it asks for; entries of IDs that no pass asked for in the last kPrunePasses passes
// are dropped, so state of controls that are gone does not pile up.
internal static class GUIControlStateCache
{
    const int kPrunePasses = 256;

    struct Entry
    {
        public object state;
        public int lastPass;
    }

    static readonly Dictionary<int, Entry> s_States = new Dictionary<int, Entry>();
    static readonly List<int> s_Expired = new List<int>();
    static int s_Pass;

    internal static object FetchOrCreate(Type type, int controlID)
    {
        Entry entry;
        if (!s_States.TryGetValue(controlID, out entry) || entry.state == null ||
            entry.state.GetType() != type)
            entry.state = Activator.CreateInstance(type);
        entry.lastPass = s_Pass;
        s_States[controlID] = entry;
        return entry.state;
    }

    // A missing ID raises the dictionary's KeyNotFoundException.
    internal static object Query(Type type, int controlID)
    {
        Entry entry = s_States[controlID];
        entry.lastPass = s_Pass;
        s_States[controlID] = entry;
        return type.IsInstanceOfType(entry.state) ? entry.state : null;
    }

    internal static int Count
    {
        get {
            return s_States.Count;
        }
    }

    // Called at the end of every GUI pass.
    internal static void EndPass()
    {
        ++s_Pass;
        if (s_Pass % kPrunePasses != 0)
            return;
        s_Expired.Clear();
        foreach (KeyValuePair<int, Entry> pair in s_States)
        {
            if (s_Pass - pair.Value.lastPass > kPrunePasses)
                s_Expired.Add(pair.Key);
        }
        for (int i = 0; i < s_Expired.Count; ++i)
            s_States.Remove(s_Expired[i]);
    }
}
}
