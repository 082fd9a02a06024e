using System.Collections.Generic;

namespace plkRuntime.TileMap
{
// Merges points that compare equal within the colliders' tolerance: the points sorted by the
// comparison, each run of equal ones kept once, and the index list rewritten to the kept points.
public static class PointWelder
{
    public static T[] Weld<T>(T[] points, System.Comparison<T> compare, int[] indices)
    {
        int n = points.Length;
        if (n == 0)
            return points;
        int[] order = new int[n];
        for (int i = 0; i < n; i++)
            order[i] = i;
        System.Array.Sort(order, (a, b) => compare(points[a], points[b]));
        int[] map = new int[n];
        List<T> kept = new List<T>();
        kept.Add(points[order[0]]);
        map[order[0]] = 0;
        for (int i = 1; i < n; i++)
        {
            T q = points[order[i]];
            if (compare(q, kept[kept.Count - 1]) != 0)
                kept.Add(q);
            map[order[i]] = kept.Count - 1;
        }
        for (int i = 0; i < indices.Length; i++)
            indices[i] = map[indices[i]];
        return kept.ToArray();
    }
}
}
