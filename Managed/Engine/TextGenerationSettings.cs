namespace VornaEngine
{
// Everything a text generator's layout depends on.
public struct TextGenerationSettings
{
    public Color color;
    public int fontSize;
    public FontStyle fontStyle;
    public bool richText;
    public TextAnchor textAnchor;
    public TextWrapMode wrapMode;
    public Vector2 extents;
    public Vector2 pivot;
    public Font font;

    // Colours compare as 8-bit channels, extents and pivots as nearly equal floats.
    public bool Equals(TextGenerationSettings other)
    {
        Color32 a = color, b = other.color;
        return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a && fontSize == other.fontSize &&
               fontStyle == other.fontStyle && richText == other.richText && textAnchor == other.textAnchor &&
               wrapMode == other.wrapMode && Mathf.NearlyEqual(extents.x, other.extents.x) &&
               Mathf.NearlyEqual(extents.y, other.extents.y) && Mathf.NearlyEqual(pivot.x, other.pivot.x) &&
               Mathf.NearlyEqual(pivot.y, other.pivot.y) && font == other.font;
    }
}
}
