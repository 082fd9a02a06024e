using System.Collections.Generic;
using VornaEngine;

namespace Linarex.KernelTests
{
// What the kernel reported, by kind, in order.
sealed class RecordingReport : ILinarexReport
{
    public readonly List<string> constructionErrors = new List<string>();
    public readonly List<string> errors = new List<string>();
    public readonly List<string> warnings = new List<string>();

    public void ConstructionError(string message)
    {
        constructionErrors.Add(message);
    }

    public void Error(string message)
    {
        errors.Add(message);
    }

    public void Warning(string message)
    {
        warnings.Add(message);
    }
}

// A camera at `position` looking along +z: screen x = cx + f x / z, y = cy + f y / z, and z the
// depth in front of it.
sealed class PinholeProjection : ILinarexProjection
{
    public Vector3 position;
    public float focal = 500f;
    public float centerX = 512f;
    public float centerY = 384f;
    public int calls;

    public Vector3 WorldToScreen(Vector3 world)
    {
        ++calls;
        Vector3 p = world - position;
        return new Vector3(centerX + focal * p.x / p.z, centerY + focal * p.y / p.z, p.z);
    }

    public Vector3 ScreenToWorld(Vector3 screen)
    {
        ++calls;
        float z = screen.z;
        return position + new Vector3((screen.x - centerX) * z / focal, (screen.y - centerY) * z / focal, z);
    }
}

// Lines made on the kernel alone, set up and laid out as a constructor would.
static class KernelLines
{
    public static LinarexGeometry Flat(RecordingReport report, LinarexLineKind kind, LinarexJoinMode joins,
                                       float width, params Vector2[] points)
    {
        LinarexGeometry line = new LinarexGeometry("test line", report);
        line.pointsXY = points;
        Lay(line, report, kind, joins, width, true, false, points.Length);
        return line;
    }

    public static LinarexGeometry Flat(LinarexLineKind kind, LinarexJoinMode joins, float width,
                                       params Vector2[] points)
    {
        return Flat(new RecordingReport(), kind, joins, width, points);
    }

    public static LinarexGeometry Strip(float width, params Vector2[] points)
    {
        return Flat(LinarexLineKind.Strip, LinarexJoinMode.Unjoined, width, points);
    }

    public static LinarexGeometry Spatial(RecordingReport report, LinarexLineKind kind, LinarexJoinMode joins,
                                          float width, params Vector3[] points)
    {
        LinarexGeometry line = new LinarexGeometry("test line", report);
        line.pointsXYZ = points;
        Lay(line, report, kind, joins, width, false, false, points.Length);
        return line;
    }

    public static LinarexGeometry FlatDots(float width, params Vector2[] points)
    {
        RecordingReport report = new RecordingReport();
        LinarexGeometry line = new LinarexGeometry("test dots", report);
        line.pointsXY = points;
        Lay(line, report, LinarexLineKind.Strip, LinarexJoinMode.Unjoined, width, true, true, points.Length);
        return line;
    }

    public static LinarexGeometry SpatialDots(float width, params Vector3[] points)
    {
        RecordingReport report = new RecordingReport();
        LinarexGeometry line = new LinarexGeometry("test dots", report);
        line.pointsXYZ = points;
        Lay(line, report, LinarexLineKind.Strip, LinarexJoinMode.Unjoined, width, false, true, points.Length);
        return line;
    }

    static void Lay(LinarexGeometry line, RecordingReport report, LinarexLineKind kind, LinarexJoinMode joins,
                    float width, bool flat, bool dots, int count)
    {
        Color[] colors = LinarexGeometry.FillColorArray(Color.White, (int)kind, count, dots, report);
        if (line.Setup(ref colors, width, (int)kind, (int)joins, flat, dots))
            line.BuildMeshArrays(colors);
    }

    // Draws the whole line (or its drawn range) on the screen as LinarexLine.Draw would for
    // flat points.
    public static void DrawFlat(LinarexGeometry line, float overlayZ)
    {
        int start, end;
        line.GetDrawRange(out start, out end);
        line.BuildVerticesXY(start, end, Matrix4x4.Identity, false, overlayZ);
        line.FinishLineMesh();
    }

    public static void AreClose(Vector3 expected, Vector3 actual, float tolerance, string what)
    {
        NUnit.Framework.Assert.AreEqual(expected.x, actual.x, tolerance, what + ": x");
        NUnit.Framework.Assert.AreEqual(expected.y, actual.y, tolerance, what + ": y");
        NUnit.Framework.Assert.AreEqual(expected.z, actual.z, tolerance, what + ": z");
    }

    public static Vector2 P(float x, float y)
    {
        return new Vector2(x, y);
    }

    public static Vector3 P(float x, float y, float z)
    {
        return new Vector3(x, y, z);
    }
}
}
