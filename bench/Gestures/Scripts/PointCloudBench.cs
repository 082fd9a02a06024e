using System;
using System.Collections.Generic;
using System.Diagnostics;
using Gestures;
using VornaEngine;
using Debug = VornaEngine.Debug;

namespace GesturesBench
{
// The point-cloud recognizer's costs, measured in Start and printed one line each: the greedy
// match of two 32-point clouds against the bare 7,392 point distances of a flat float loop; the
// recognition at lift with 1, 4, 16 and 64 templates, in ms per lift and managed bytes per lift,
// against the bare distances those templates would cost; the normalisation of recordings of 64,
// 256 and 1,024 raw points.
public class PointCloudBench : MonoBehaviour
{
    const int PointsPerMatch = 14 * 528;
    static readonly int[] s_TemplateCounts = { 1, 4, 16, 64 };
    static readonly int[] s_RecordingSizes = { 64, 256, 1024 };

    readonly List<VornaEngine.Object> m_Made = new List<VornaEngine.Object>();

    VornaEngine.Object Keep(VornaEngine.Object made)
    {
        m_Made.Add(made);
        return made;
    }

    // A closed wobbly loop, different for every seed.
    static List<PointCloudRegognizer.Point> Shape(int seed, int count)
    {
        System.Random random = new System.Random(seed);
        float a = 1f + (float)random.NextDouble(), b = 0.5f + (float)random.NextDouble(),
              k = 2 + random.Next(5);
        List<PointCloudRegognizer.Point> points = new List<PointCloudRegognizer.Point>(count);
        for (int i = 0; i < count; i++)
        {
            double t = 2.0 * Math.PI * i / (count - 1);
            float r = 100f * (1f + 0.3f * (float)Math.Sin(k * t));
            points.Add(new PointCloudRegognizer.Point(0, 300f + a * r * (float)Math.Cos(t),
                                                      200f + b * r * (float)Math.Sin(t)));
        }
        return points;
    }

    PointCloudGestureTemplate Template(int seed)
    {
        PointCloudGestureTemplate t =
            (PointCloudGestureTemplate)Keep(ScriptableObject.CreateInstance<PointCloudGestureTemplate>());
        t.name = "shape" + seed;
        t.ClearPoints();
        foreach (PointCloudRegognizer.Point p in Shape(seed, 40))
            t.AddPoint(p.StrokeId, p.Position);
        t.FinishPoints();
        return t;
    }

    // The same number of point distances as one greedy match, in a flat float loop.
    static float BareDistances(float[] x, float[] y, int evaluations)
    {
        float sum = 0f;
        int n = x.Length;
        for (int e = 0; e < evaluations; e++)
        {
            int i = e % n, j = (e * 7 + 3) % n;
            float dx = x[i] - x[j], dy = y[i] - y[j];
            sum += (float)Math.Sqrt(dx * dx + dy * dy);
        }
        return sum;
    }

    static double Microseconds(Stopwatch watch, int runs)
    {
        return watch.Elapsed.TotalMilliseconds * 1000.0 / runs;
    }

    public void Start()
    {
        PointCloudRegognizer.GestureNormalizer normalizer = new PointCloudRegognizer.GestureNormalizer();
        List<PointCloudRegognizer.Point> a =
            new List<PointCloudRegognizer.Point>(normalizer.Apply(Shape(1, 64), 32));
        List<PointCloudRegognizer.Point> b =
            new List<PointCloudRegognizer.Point>(normalizer.Apply(Shape(2, 64), 32));
        float[] x = new float[32], y = new float[32];
        for (int i = 0; i < 32; i++)
        {
            x[i] = a[i].Position.x;
            y[i] = a[i].Position.y;
        }

        const int matches = 2000;
        float sink = 0f;
        for (int i = 0; i < 50; i++)
            sink += PointCloudRegognizer.GreedyCloudMatch(a, b) + BareDistances(x, y, PointsPerMatch);
        Stopwatch match = Stopwatch.StartNew();
        for (int i = 0; i < matches; i++)
            sink += PointCloudRegognizer.GreedyCloudMatch(a, b);
        match.Stop();
        Stopwatch bare = Stopwatch.StartNew();
        for (int i = 0; i < matches; i++)
            sink += BareDistances(x, y, PointsPerMatch);
        bare.Stop();
        Report("PointCloudBench match points 32 us {0} bare_us {1} evaluations {2}",
               Microseconds(match, matches), Microseconds(bare, matches), PointsPerMatch);

        foreach (int count in s_TemplateCounts)
        {
            GameObject holder = (GameObject)Keep(new GameObject("PointCloud" + count));
            holder.SetActive(false);
            PointCloudRegognizer recognizer = holder.AddComponent<PointCloudRegognizer>();
            recognizer.enabled = false;
            for (int t = 0; t < count; t++)
                recognizer.Templates.Add(Template(100 + t));
            holder.SetActive(true);
            PointCloudGesture gesture = new PointCloudGesture();
            gesture.RawPoints.AddRange(Shape(7, 64));
            int lifts = Math.Max(20, 2000 / count);
            for (int i = 0; i < 10; i++)
                recognizer.RecognizePointCloud(gesture);
            GC.Collect();
            long before = GC.GetTotalMemory(false);
            Stopwatch lift = Stopwatch.StartNew();
            for (int i = 0; i < lifts; i++)
                recognizer.RecognizePointCloud(gesture);
            lift.Stop();
            long bytes = GC.GetTotalMemory(false) - before;
            Stopwatch alone = Stopwatch.StartNew();
            for (int i = 0; i < lifts; i++)
                sink += BareDistances(x, y, PointsPerMatch * count);
            alone.Stop();
            Report("PointCloudBench lift templates {0} ms {1} bare_ms {2} bytes {3}", count,
                   Microseconds(lift, lifts) / 1000.0, Microseconds(alone, lifts) / 1000.0,
                   (double)bytes / lifts);
        }

        foreach (int size in s_RecordingSizes)
        {
            List<PointCloudRegognizer.Point> raw = Shape(9, size);
            int runs = Math.Max(50, 200000 / size);
            for (int i = 0; i < 10; i++)
                normalizer.Apply(raw, 32);
            GC.Collect();
            long before = GC.GetTotalMemory(false);
            Stopwatch apply = Stopwatch.StartNew();
            for (int i = 0; i < runs; i++)
                normalizer.Apply(raw, 32);
            apply.Stop();
            long bytes = GC.GetTotalMemory(false) - before;
            Report("PointCloudBench normalize points {0} us {1} bytes {2}", size, Microseconds(apply, runs),
                   (double)bytes / runs);
        }
        if (float.IsNaN(sink))
            Debug.Log("PointCloudBench sink " + sink);
        foreach (VornaEngine.Object made in m_Made)
            Destroy(made);
    }

    static void Report(string format, params object[] values)
    {
        Debug.Log(string.Format(System.Globalization.CultureInfo.InvariantCulture, format, values));
    }
}
}
