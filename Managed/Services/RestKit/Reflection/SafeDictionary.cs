using System.Collections;
using System.Collections.Generic;

namespace Tavrix.Reflection
{
// A cache any thread may fill: an add takes the lock and never replaces a present key; look-ups
// and enumeration take no lock. Each add publishes a new copy of the table, so a reader never
// sees one half-changed (a plain dictionary read during another thread's add can loop forever).
public class SafeDictionary<TKey, TValue> : IEnumerable<KeyValuePair<TKey, TValue>>
{
    readonly object padlock = new object();
    volatile Dictionary<TKey, TValue> table = new Dictionary<TKey, TValue>();

    public int Count
    {
        get {
            return table.Count;
        }
    }

    public bool TryGetValue(TKey key, out TValue value)
    {
        return table.TryGetValue(key, out value);
    }

    public void Add(TKey key, TValue value)
    {
        lock (padlock)
        {
            if (table.ContainsKey(key))
                return;
            Dictionary<TKey, TValue> grown = new Dictionary<TKey, TValue>(table);
            grown.Add(key, value);
            table = grown;
        }
    }

    public IEnumerator<KeyValuePair<TKey, TValue>> GetEnumerator()
    {
        return table.GetEnumerator();
    }

    IEnumerator IEnumerable.GetEnumerator()
    {
        return GetEnumerator();
    }
}
}
