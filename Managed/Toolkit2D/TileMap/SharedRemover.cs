using System;

namespace plkRuntime.TileMap
{
// Drops the faces (3 indices) or edges (2) that two neighbouring tiles both collected: entries
// are ordered by their indices sorted ascending, and two equal neighbours in that order go
// together. What is kept keeps its own winding or direction; three equal entries leave one.
static class SharedRemover
{
    public static int[] Remove(int[] entries, int size)
    {
        int count = entries.Length / size;
        int[][] keys = new int [count][];
        int[] order = new int[count];
        for (int e = 0; e < count; e++)
        {
            int[] key = new int[size];
            Array.Copy(entries, e * size, key, 0, size);
            Array.Sort(key);
            keys[e] = key;
            order[e] = e;
        }
        Array.Sort(order, (a, b) => Compare(keys[a], keys[b]));
        int[] kept = new int[entries.Length];
        int n = 0;
        for (int i = 0; i < count; i++)
        {
            if (i + 1 < count && Compare(keys[order[i]], keys[order[i + 1]]) == 0)
            {
                i++;
                continue;
            }
            Array.Copy(entries, order[i] * size, kept, n, size);
            n += size;
        }
        Array.Resize(ref kept, n);
        return kept;
    }

    static int Compare(int[] a, int[] b)
    {
        for (int k = 0; k < a.Length; k++)
        {
            if (a[k] != b[k])
                return a[k] < b[k] ? -1 : 1;
        }
        return 0;
    }
}
}
