using System;
using System.Collections.Generic;
using VornaEngine;

// Field comparisons and deep copies of the collection source records: arrays and lists by length
// and element, two missing arrays equal, vectors by the engine's vector equality.
public static class plkSourceCompare
{
    public static bool Same(Vector2[] a, Vector2[] b)
    {
        if (a == null || b == null)
            return a == null && b == null;
        if (a.Length != b.Length)
            return false;
        for (int i = 0; i < a.Length; i++)
        {
            if (a[i] != b[i])
                return false;
        }
        return true;
    }

    public static bool Same(plkColliderPath[] a, plkColliderPath[] b)
    {
        if (a == null || b == null)
            return a == null && b == null;
        if (a.Length != b.Length)
            return false;
        for (int i = 0; i < a.Length; i++)
        {
            if (a[i] == null || b[i] == null ? a[i] != b[i] : !a[i].Equals(b[i]))
                return false;
        }
        return true;
    }

    public static bool Same<T>(List<T> a, List<T> b, Func<T, T, bool> equal)
        where T : class
    {
        if (a == null || b == null)
            return a == null && b == null;
        if (a.Count != b.Count)
            return false;
        for (int i = 0; i < a.Count; i++)
        {
            if (a[i] == null || b[i] == null ? a[i] != b[i] : !equal(a[i], b[i]))
                return false;
        }
        return true;
    }

    public static plkColliderPath[] Copy(plkColliderPath[] source)
    {
        if (source == null)
            return new plkColliderPath[0];
        plkColliderPath[] copy = new plkColliderPath[source.Length];
        for (int i = 0; i < source.Length; i++)
        {
            if (source[i] == null)
                continue;
            copy[i] = new plkColliderPath();
            copy[i].CopyFrom(source[i]);
        }
        return copy;
    }
}
