using VornaEngine;

namespace Toolkit2DTests
{
// Fonts made in code: every ASCII glyph 8 units wide and 10 high on the pen, advancing 10, on
// lines 12 apart, one unit a texel; glyph c has u from c/128 to (c+1)/128.
public static class Fonts
{
    public const float Advance = 10f;
    public const float Width = 8f;
    public const float Height = 10f;
    public const float Line = 12f;

    public static plkFontChar Glyph(int code)
    {
        plkFontChar glyph = new plkFontChar();
        glyph.corner0 = new Vector3(0f, Height, 0f);
        glyph.corner1 = new Vector3(Width, 0f, 0f);
        glyph.uvCorner0 = new Vector3(code / 128f, 1f, 0f);
        glyph.uvCorner1 = new Vector3((code + 1) / 128f, 0f, 0f);
        glyph.penAdvance = Advance;
        return glyph;
    }

    public static plkFontData Plain(GameObject holder)
    {
        plkFontData font = holder.AddComponent<plkFontData>();
        font.glyphs = new plkFontChar[128];
        for (int c = 0; c < 128; c++)
            font.glyphs[c] = Glyph(c);
        font.lineAdvance = Line;
        font.texelSize = new Vector2(1f, 1f);
        font.dataVersion = 2;
        font.gradientBands = 1;
        return font;
    }
}
}
