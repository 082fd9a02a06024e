using System.Globalization;
using VornaEngine;

// One line of the lines test level's report: "Lines f<frame> <text>", read by the player tests.
public static class LinesLog
{
    public static void Line(string format, params object[] values)
    {
        Debug.Log("Lines f" + Time.frameCount + " " +
                  string.Format(CultureInfo.InvariantCulture, format, values));
    }

    public static string Of(Color c)
    {
        return string.Format(CultureInfo.InvariantCulture, "({0:F3},{1:F3},{2:F3},{3:F3})", c.r, c.g, c.b,
                             c.a);
    }

    public static string Of(Vector3 v)
    {
        return string.Format(CultureInfo.InvariantCulture, "({0:F2},{1:F2},{2:F2})", v.x, v.y, v.z);
    }
}
