using System;
using VornaEngine;

// Turns a string and the settings of a text into glyph quads in caller-owned arrays: four
// vertices, UVs and colours and six indices per slot of the text's capacity. Inline commands
// after a caret set colours (^cRGBA, ^CRRGGBBAA, ^g and ^G for top and bottom) and gradients
// (^0 to ^9). Its current colours are statics, so it must not run from two places at once.
public static class plkTextBuilder
{
    const char Caret = '^';

    static readonly plkTextBuildParams sharedParams = new plkTextBuildParams();
    static readonly Color32[] channelMaskColors = {
        new Color32(0, 0, 255, 0),
        new Color32(0, 255, 0, 0),
        new Color32(255, 0, 0, 0),
        new Color32(0, 0, 0, 255),
    };
    static readonly Color32 Opaque = new Color32(255, 255, 255, 255);
    static readonly Color32 badCommandColor = new Color32(255, 0, 255, 255);
    static Color32 currentTopColor = Opaque;
    static Color32 currentBottomColor = Opaque;
    static float currentGradientOffset;
    static int currentGradientCount = 1;

    public static Color32 BadCommandColor
    {
        get {
            return badCommandColor;
        }
    }

    public static plkTextBuildParams Prepare(plkTextMeshData settings, plkFontData font, string wrappedText)
    {
        sharedParams.textSettings = settings;
        sharedParams.activeFont = font;
        sharedParams.wrappedText = wrappedText ?? "";
        return sharedParams;
    }

    // Characters a command after a caret takes beyond the caret itself. A gradient digit takes
    // one, as it does when the text is filled.
    public static int CommandLength(char command)
    {
        switch (command)
        {
        case 'c':
            return 5;
        case 'C':
            return 9;
        case 'g':
            return 9;
        case 'G':
            return 17;
        default:
            return command >= '0' && command <= '9' ? 1 : 0;
        }
    }

    static plkFontChar Glyph(plkFontData font, char c)
    {
        plkFontChar glyph = font.GlyphFor(c);
        return glyph ?? font.GlyphFor(0);
    }

    static double PenAdvance(plkFontChar glyph, plkTextMeshData settings)
    {
        return ((double)glyph.penAdvance + settings.charSpacing) * settings.scale.x;
    }

    public static double LineAdvance(plkTextBuildParams p)
    {
        return ((double)p.activeFont.lineAdvance + p.textSettings.lineGap) * p.textSettings.scale.y;
    }

    // The width of the widest line and the total height, negative.
    public static Vector2 MeasureString(string text, plkTextBuildParams p)
    {
        plkTextMeshData settings = p.textSettings;
        plkFontData font = p.activeFont;
        double lineAdvance = LineAdvance(p);
        double width = 0, x = 0, y = 0;
        int drawn = 0;
        bool skipNext = false;
        int length = text == null ? 0 : text.Length;
        for (int i = 0; i < length && drawn < settings.capacity; i++)
        {
            char c = text[i];
            if (skipNext)
            {
                skipNext = false;
                continue;
            }
            if (c == '\n')
            {
                width = Math.Max(x, width);
                x = 0;
                y -= lineAdvance;
                continue;
            }
            if (settings.parseCommands && c == Caret && i < length - 1)
            {
                if (text[i + 1] == Caret)
                {
                    skipNext = true;
                }
                else
                {
                    i += CommandLength(text[i + 1]);
                    continue;
                }
            }
            plkFontChar glyph = Glyph(font, c);
            if (glyph == null)
                continue;
            x += PenAdvance(glyph, settings);
            if (settings.applyKerning && i < length - 1)
                x += (double)font.KerningOffset(c, text[i + 1]) * settings.scale.x;
            drawn++;
        }
        width = Math.Max(x, width);
        y -= lineAdvance;
        return new Vector2((float)width, (float)y);
    }

    static double Snap(double v, double texel)
    {
        return texel > 0 ? Math.Floor(v / texel) * texel : v;
    }

    public static float VerticalPivotOffset(float height, plkTextBuildParams p)
    {
        double lineAdvance = LineAdvance(p);
        switch (p.textSettings.pivot / 3)
        {
        case 1:
        {
            double v = -(double)height / 2 - lineAdvance;
            if (p.activeFont.dataVersion >= 2)
                v = Snap(v, (double)p.activeFont.texelSize.y * p.textSettings.scale.y);
            return (float)v;
        }
        case 2:
            return (float)(-(double)height - lineAdvance);
        default:
            return (float)-lineAdvance;
        }
    }

    public static float HorizontalPivotOffset(float width, plkTextBuildParams p)
    {
        switch (p.textSettings.pivot % 3)
        {
        case 1:
        {
            double v = -(double)width / 2;
            if (p.activeFont.dataVersion >= 2)
                v = Snap(v, (double)p.activeFont.texelSize.x * p.textSettings.scale.x);
            return (float)v;
        }
        case 2:
            return -width;
        default:
            return 0f;
        }
    }

    public static void ShiftGlyphsX(Vector3[] positions, int offset, int firstGlyph, int endGlyph, float dx)
    {
        for (int v = offset + 4 * firstGlyph; v < offset + 4 * endGlyph; v++)
            positions[v].x = (float)((double)positions[v].x + dx);
    }

    public static void BufferSizesFor(out int vertexCount, out int indexCount, plkTextBuildParams p)
    {
        int capacity = Math.Max(0, p.textSettings.capacity);
        vertexCount = 4 * capacity;
        indexCount = 6 * capacity;
    }

    // Fills the quads of the wrapped text from the offset and clears the slots after the last
    // glyph; returns the number of glyphs drawn.
    public static int BuildGlyphQuads(Vector3[] positions, Vector2[] uvs, Vector2[] gradientUvs,
                                      Color32[] colors, int offset, plkTextBuildParams p)
    {
        plkTextMeshData settings = p.textSettings;
        plkFontData font = p.activeFont;
        string text = p.wrappedText ?? "";
        int capacity = Math.Max(0, settings.capacity);
        bool gradients = font.hasGradientTexture && gradientUvs != null;
        currentTopColor = Opaque;
        currentBottomColor = Opaque;
        currentGradientOffset =
            (float)settings.gradientIndex / (font.gradientBands > 0 ? font.gradientBands : 1);
        currentGradientCount = font.gradientBands;

        Vector2 size = MeasureString(text, p);
        double yPivot = VerticalPivotOffset(size.y, p);
        double sx = settings.scale.x, sy = settings.scale.y;
        double lineAdvance = LineAdvance(p);
        double x = 0, y = 0;
        int n = 0, lineStart = 0;
        for (int i = 0; i < text.Length && n < capacity; i++)
        {
            char c = text[i];
            if (c == '\n')
            {
                if (lineStart != n)
                    ShiftGlyphsX(positions, offset, lineStart, n, HorizontalPivotOffset((float)x, p));
                lineStart = n;
                x = 0;
                y -= lineAdvance;
                continue;
            }
            // A caret that ends the text is drawn, as it is measured.
            if (settings.parseCommands && c == Caret && i < text.Length - 1)
            {
                if (text[i + 1] == Caret)
                {
                    i++;
                }
                else
                {
                    i += ApplyInlineCommand(text, i + 1);
                    continue;
                }
            }
            plkFontChar glyph = Glyph(font, c);
            if (glyph == null)
                continue;
            int v = offset + 4 * n;
            float left = (float)(x + glyph.corner0.x * sx);
            float right = (float)(x + glyph.corner1.x * sx);
            float top = (float)(yPivot + y + glyph.corner0.y * sy);
            float bottom = (float)(yPivot + y + glyph.corner1.y * sy);
            positions[v] = new Vector3(left, top, 0f);
            positions[v + 1] = new Vector3(right, top, 0f);
            positions[v + 2] = new Vector3(left, bottom, 0f);
            positions[v + 3] = new Vector3(right, bottom, 0f);
            Vector3 u0 = glyph.uvCorner0, u1 = glyph.uvCorner1;
            if (glyph.rotatedInAtlas)
            {
                uvs[v] = new Vector2(u1.x, u1.y);
                uvs[v + 1] = new Vector2(u1.x, u0.y);
                uvs[v + 2] = new Vector2(u0.x, u1.y);
                uvs[v + 3] = new Vector2(u0.x, u0.y);
            }
            else
            {
                uvs[v] = new Vector2(u0.x, u0.y);
                uvs[v + 1] = new Vector2(u1.x, u0.y);
                uvs[v + 2] = new Vector2(u0.x, u1.y);
                uvs[v + 3] = new Vector2(u1.x, u1.y);
            }
            if (gradients)
            {
                for (int k = 0; k < 4; k++)
                {
                    Vector2 g = glyph.gradientUvs != null && k < glyph.gradientUvs.Length
                                    ? glyph.gradientUvs[k]
                                    : Vector2.Zero;
                    gradientUvs[v + k] = new Vector2((float)((double)g.x + currentGradientOffset), g.y);
                }
            }
            if (font.channelPacked)
            {
                Color32 mask = channelMaskColors[glyph.atlasChannel & 3];
                colors[v] = colors[v + 1] = colors[v + 2] = colors[v + 3] = mask;
            }
            else
            {
                colors[v] = colors[v + 1] = currentTopColor;
                colors[v + 2] = colors[v + 3] = currentBottomColor;
            }
            x += PenAdvance(glyph, settings);
            if (settings.applyKerning && i < text.Length - 1)
                x += (double)font.KerningOffset(text[i], text[i + 1]) * sx;
            n++;
        }
        if (lineStart != n)
            ShiftGlyphsX(positions, offset, lineStart, n, HorizontalPivotOffset((float)x, p));
        for (int k = n; k < capacity; k++)
        {
            int v = offset + 4 * k;
            for (int j = 0; j < 4; j++)
            {
                positions[v + j] = Vector3.Zero;
                uvs[v + j] = Vector2.Zero;
                if (gradients)
                    gradientUvs[v + j] = Vector2.Zero;
            }
            if (font.channelPacked)
            {
                colors[v] = colors[v + 1] = colors[v + 2] = colors[v + 3] = new Color32(0, 0, 0, 0);
            }
            else
            {
                colors[v] = colors[v + 1] = currentTopColor;
                colors[v + 2] = colors[v + 3] = currentBottomColor;
            }
        }
        return n;
    }

    // Six indices for every slot of the capacity, so the index buffer never changes with the text.
    public static void BuildQuadIndices(int[] indices, int indexOffset, int vertexOffset,
                                        plkTextBuildParams p, int glyphCount)
    {
        int capacity = Math.Max(0, p.textSettings.capacity);
        for (int k = 0; k < capacity; k++)
        {
            int i = indexOffset + 6 * k;
            int b = vertexOffset + 4 * k;
            indices[i] = b;
            indices[i + 1] = b + 1;
            indices[i + 2] = b + 3;
            indices[i + 3] = b + 2;
            indices[i + 4] = b;
            indices[i + 5] = b + 3;
        }
    }

    // The command text starts at start (just after the caret); returns how many characters of it
    // the command takes.
    public static int ApplyInlineCommand(string text, int start)
    {
        if (text == null || start >= text.Length)
            return 0;
        char c = text[start];
        switch (c)
        {
        case 'c':
            ApplyColorCommand(text, start + 1, false, 4);
            return 5;
        case 'C':
            ApplyColorCommand(text, start + 1, false, 8);
            return 9;
        case 'g':
            ApplyColorCommand(text, start + 1, true, 4);
            return 9;
        case 'G':
            ApplyColorCommand(text, start + 1, true, 8);
            return 17;
        }
        if (c >= '0' && c <= '9')
        {
            currentGradientOffset = (float)(c - '0') / (currentGradientCount > 0 ? currentGradientCount : 1);
            return 1;
        }
        return 0;
    }

    public static int ApplyInlineCommand(string command)
    {
        return ApplyInlineCommand(command, 0);
    }

    static void ApplyColorCommand(string text, int start, bool twoColors, int digits)
    {
        int needed = twoColors ? 2 * digits : digits;
        Color32 top = badCommandColor, bottom;
        bool ok = text.Length - start >= needed && ParseHexColor(text, start, digits, out top) == 0;
        bottom = top;
        if (ok && twoColors)
            ok = ParseHexColor(text, start + digits, digits, out bottom) == 0;
        if (!ok)
        {
            currentTopColor = currentBottomColor = badCommandColor;
            return;
        }
        currentTopColor = top;
        currentBottomColor = bottom;
    }

    // 0 on success, 1 when a digit is not hexadecimal.
    public static int ParseHexColor(string text, int start, int digits, out Color32 color)
    {
        color = new Color32(0, 0, 0, 0);
        int r = HexChannel(text, start, digits, 0), g = HexChannel(text, start, digits, 1);
        int b = HexChannel(text, start, digits, 2), a = HexChannel(text, start, digits, 3);
        if (r < 0 || g < 0 || b < 0 || a < 0)
            return 1;
        color = new Color32((byte)r, (byte)g, (byte)b, (byte)a);
        return 0;
    }

    static int HexChannel(string text, int start, int digits, int k)
    {
        return digits == 8 ? ParseHexByte(text, start + 2 * k) : ParseHexNibble(text, start + k);
    }

    static int HexDigit(char c)
    {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    }

    static int ParseHexByte(string text, int at)
    {
        int high = HexDigit(text[at]), low = HexDigit(text[at + 1]);
        return high < 0 || low < 0 ? -1 : high * 16 + low;
    }

    static int ParseHexNibble(string text, int at)
    {
        int digit = HexDigit(text[at]);
        return digit < 0 ? -1 : digit * 17;
    }
}
