using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.Globalization;
using Linarex;
using VornaEngine;

// Line mesh building, timed inside the player, against a plain loop that writes the same vertex
// array and gives it to the mesh. Each case prints, per draw of all its lines, the line draw's
// microseconds, the plain loop's, and the projection calls' the world draw makes (2 to the screen
// and 4 back per segment, and 2 more back per welded join), each call measured alone; then the
// player quits.
public class LinesBench : MonoBehaviour
{
    // Each timing repeats until this much time has gone by (at least 3 times, after one warm-up).
    const double kMinimumSeconds = 0.05;
    const int kMinimumRepeats = 3;

    delegate void Work();

    double m_ToScreenSeconds;
    double m_ToWorldSeconds;

    void Start()
    {
        LinarexLine.MakeOverlayCamera();
        MeasureProjections();
        foreach (int lines in new[] { 10, 50, 200 })
        {
            Circles(lines, false);
            Circles(lines, true);
        }
        foreach (int points in new[] { 1000, 4096, 16384 })
            foreach (bool world in new[] { false, true })
            {
                Strip(points, world, LinarexJoinMode.Unjoined, false);
                Strip(points, world, LinarexJoinMode.Welded, false);
                Strip(points, world, LinarexJoinMode.Unjoined, true);
            }
        EngineLog("LinesBench done");
        Application.Quit();
    }

    static void EngineLog(string text)
    {
        VornaEngine.Debug.Log(text);
    }

    static double Seconds(Work work)
    {
        work();
        Stopwatch watch = Stopwatch.StartNew();
        int repeats = 0;
        while (repeats < kMinimumRepeats || watch.Elapsed.TotalSeconds < kMinimumSeconds)
        {
            work();
            ++repeats;
        }
        return watch.Elapsed.TotalSeconds / repeats;
    }

    // One call of each projection, alone.
    void MeasureProjections()
    {
        Camera camera = Camera.main;
        const int calls = 20000;
        Vector3 sum = Vector3.Zero;
        m_ToScreenSeconds =
            Seconds(() =>
                    {
                        for (int i = 0; i < calls; ++i)
                            sum = sum + camera.WorldToScreenPoint(new Vector3(i * 1e-4f, 0f, 5f));
                    }) /
            calls;
        m_ToWorldSeconds =
            Seconds(() =>
                    {
                        for (int i = 0; i < calls; ++i)
                            sum = sum + camera.ScreenToWorldPoint(new Vector3(i * 1e-2f, 300f, 5f));
                    }) /
            calls;
        Report("projection", 1, m_ToScreenSeconds, m_ToWorldSeconds, 0.0);
    }

    void Report(string name, int segments, double line, double plain, double projection)
    {
        EngineLog(
            string.Format(CultureInfo.InvariantCulture,
                          "LinesBench {0} segments {1} line_us {2:F3} plain_us {3:F3} projection_us {4:F3}",
                          name, segments, line * 1e6, plain * 1e6, projection * 1e6));
    }

    double WorldProjections(int segments, bool welded)
    {
        double joins = welded ? 2 * (segments - 1) * m_ToWorldSeconds : 0.0;
        return segments * (2 * m_ToScreenSeconds + 4 * m_ToWorldSeconds) + joins;
    }

    // Circles of 51 points refilled and drawn every time, as the game's overlays do each frame.
    void Circles(int count, bool world)
    {
        List<LinarexLine> lines = new List<LinarexLine>();
        for (int i = 0; i < count; ++i)
        {
            LinarexLine line = world
                                   ? new LinarexLine("Circle", new Vector3[51], Color.White, null, 2f, 0, 2)
                                   : new LinarexLine("Circle", new Vector2[51], Color.White, null, 2f, 0, 2);
            lines.Add(line);
        }
        Vector3 axis = new Vector3(0f, 0.6f, 0.8f);
        double drawn =
            Seconds(() =>
                    {
                        for (int i = 0; i < count; ++i)
                        {
                            if (world)
                            {
                                lines[i].MakeCircleAroundAxis(new Vector3(i * 0.01f, 0f, 0f), axis, 2f, 50);
                                lines[i].DrawWorld();
                            }
                            else
                            {
                                lines[i].MakeCircle(new Vector3(300f + i, 300f, 0f), 100f, 50);
                                lines[i].Draw();
                            }
                        }
                    });
        double plain = PlainSeconds(lines, world);
        Report((world ? "circles-world-" : "circles-screen-") + count, 50 * count, drawn, plain,
               world ? WorldProjections(50 * count, false) : 0.0);
        for (int i = 0; i < count; ++i)
        {
            LinarexLine gone = lines[i];
            LinarexLine.Destroy(ref gone);
        }
    }

    void Strip(int points, bool world, LinarexJoinMode joins, bool alongLine)
    {
        LinarexLine line;
        if (world)
        {
            Vector3[] spatial = new Vector3[points];
            for (int i = 0; i < points; ++i)
                spatial[i] =
                    new Vector3(-4f + 8f * i / points, Mathf.Sin(i * 0.05f), 2f * Mathf.Cos(i * 0.01f));
            line = new LinarexLine("Strip", spatial, Color.White, null, 2f, 0, (int)joins);
        }
        else
        {
            Vector2[] flat = new Vector2[points];
            for (int i = 0; i < points; ++i)
                flat[i] = new Vector2(10f + 1000f * i / points, 384f + 200f * Mathf.Sin(i * 0.05f));
            line = new LinarexLine("Strip", flat, Color.White, null, 2f, 0, (int)joins);
        }
        line.textureAlongLine = alongLine;
        double seconds = world ? Seconds(() => line.DrawWorld()) : Seconds(() => line.Draw());
        List<LinarexLine> one = new List<LinarexLine> { line };
        double plain = PlainSeconds(one, world);
        string name = (world ? "strip-world-" : "strip-screen-") +
                      (joins == LinarexJoinMode.Welded ? "welded-" : "") + (alongLine ? "along-" : "") +
                      points;
        Report(name, points - 1, seconds, plain,
               world ? WorldProjections(points - 1, joins == LinarexJoinMode.Welded) : 0.0);
        LinarexLine.Destroy(ref line);
    }

    // The same vertex array written from the points in one pass and given to each line's mesh.
    static double PlainSeconds(List<LinarexLine> lines, bool world)
    {
        Vector3 offset = new Vector3(0f, 1f, 0f);
        return Seconds(() =>
                       {
                           for (int l = 0; l < lines.Count; ++l)
                           {
                               LinarexLine line = lines[l];
                               Vector3[] vertices = line.vertices;
                               int segments = line.pointCount - 1;
                               if (world)
                               {
                                   Vector3[] points = line.pointsXYZ;
                                   for (int i = 0; i < segments; ++i)
                                   {
                                       Vector3 a = points[i], b = points[i + 1];
                                       vertices[4 * i] = a - offset;
                                       vertices[4 * i + 1] = a + offset;
                                       vertices[4 * i + 2] = b - offset;
                                       vertices[4 * i + 3] = b + offset;
                                   }
                               }
                               else
                               {
                                   Vector2[] points = line.pointsXY;
                                   for (int i = 0; i < segments; ++i)
                                   {
                                       Vector3 a = new Vector3(points[i].x, points[i].y, 384f);
                                       Vector3 b = new Vector3(points[i + 1].x, points[i + 1].y, 384f);
                                       vertices[4 * i] = a - offset;
                                       vertices[4 * i + 1] = a + offset;
                                       vertices[4 * i + 2] = b - offset;
                                       vertices[4 * i + 3] = b + offset;
                                   }
                               }
                               line.mesh.vertices = vertices;
                           }
                       });
    }
}
