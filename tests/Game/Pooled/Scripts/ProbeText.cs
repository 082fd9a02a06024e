using System.Globalization;
using VornaEngine;

// The probes' printed lines: one marker, numbers in the invariant culture.
public static class ProbeText
{
    public static void Line(string text)
    {
        Debug.Log("PooledProbe " + text);
    }

    public static string F(float v)
    {
        return v.ToString("0.####", CultureInfo.InvariantCulture);
    }

    public static string V(Vector2 v)
    {
        return "(" + F(v.x) + ", " + F(v.y) + ")";
    }

    public static string V(Vector3 v)
    {
        return "(" + F(v.x) + ", " + F(v.y) + ", " + F(v.z) + ")";
    }

    public static string Now()
    {
        return "t=" + Time.time.ToString("0.0000", CultureInfo.InvariantCulture);
    }
}
