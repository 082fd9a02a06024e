using VornaEngine;

namespace Toolkit2DTests
{
// Whether what the list demos drew at random lies in the demos' ranges: a first and a last name
// from the sample lists, light colours (each channel 192 to 254 of 255).
public static class ListRowRanges
{
    static bool In(string[] names, string name)
    {
        return System.Array.IndexOf(names, name) >= 0;
    }

    public static bool IsSampleName(string name)
    {
        int space = name.IndexOf(plkUIDemoNames.Separator);
        return space > 0 && In(plkUIDemoNames.First, name.Substring(0, space)) &&
               In(plkUIDemoNames.Last, name.Substring(space + plkUIDemoNames.Separator.Length));
    }

    static bool IsLight(float channel)
    {
        float steps = channel * 255f;
        return System.Math.Abs(steps - System.Math.Round(steps)) < 0.01 && steps >= 191.99f &&
               steps <= 254.01f;
    }

    public static bool IsLight(Color c)
    {
        return IsLight(c.r) && IsLight(c.g) && IsLight(c.b) && c.a == 1f;
    }

    public static string Text(GameObject row, string child)
    {
        Transform holder = row.transform.Find(child);
        plkTextMesh label = holder != null ? holder.GetComponent<plkTextMesh>() : null;
        return label != null ? label.text : "";
    }

    public static Color Back(GameObject row)
    {
        Transform back = row.transform.Find(plkUIDemoNames.SpriteChild);
        plkBaseSprite sprite = back != null ? back.GetComponent<plkBaseSprite>() : null;
        return sprite != null ? sprite.color : new Color(0f, 0f, 0f, 0f);
    }

    // The number after the prefix, or -1 when the text does not start with it.
    public static int Number(string text, string prefix)
    {
        int value;
        if (!text.StartsWith(prefix, System.StringComparison.Ordinal) ||
            !int.TryParse(text.Substring(prefix.Length), System.Globalization.NumberStyles.None,
                          System.Globalization.CultureInfo.InvariantCulture, out value))
            return -1;
        return value;
    }
}
}
