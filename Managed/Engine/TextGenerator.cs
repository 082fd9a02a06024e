using System;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

namespace VornaEngine
{
// Lays text out for scripts and hands back its vertices, character positions and lines. Asking
// again for the same text with equal settings does nothing and returns false.
[StructLayout(LayoutKind.Sequential)]
public sealed class TextGenerator : IDisposable
{
#pragma warning disable 414
    internal IntPtr m_Ptr;
#pragma warning restore 414
    string m_LastString;
    TextGenerationSettings m_LastSettings;
    bool m_HasGenerated;
    readonly FixedCountList<UIVertex> m_Verts;
    readonly FixedCountList<UICharInfo> m_Characters;
    readonly FixedCountList<UILineInfo> m_Lines;
    bool m_CachedVerts;
    bool m_CachedCharacters;
    bool m_CachedLines;

    public TextGenerator() : this(50)
    {
    }

    public TextGenerator(int initialCapacity)
    {
        m_Verts = new FixedCountList<UIVertex>((initialCapacity + 1) * 4);
        m_Characters = new FixedCountList<UICharInfo>(initialCapacity + 1);
        m_Lines = new FixedCountList<UILineInfo>(20);
        Init();
    }

    ~TextGenerator()
    {
        Dispose();
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    extern void Init();

    [MethodImpl(MethodImplOptions.InternalCall)]
    public extern void Dispose();

    public void Invalidate()
    {
        m_HasGenerated = false;
    }

    public bool Populate(string str, TextGenerationSettings settings)
    {
        if (m_HasGenerated && str == m_LastString && settings.Equals(m_LastSettings))
            return false;
        m_LastString = str;
        m_HasGenerated = true;
        m_CachedVerts = m_CachedCharacters = m_CachedLines = false;
        m_LastSettings = settings;
        TextGenerationSettings s = ValidatedSettings(settings);
        return Populate_Internal(str, s.font, s.color, s.fontSize, s.fontStyle, s.richText, s.wrapMode,
                                 s.textAnchor, s.extents, s.pivot);
    }

    TextGenerationSettings ValidatedSettings(TextGenerationSettings settings)
    {
        if (settings.font != null && settings.font.dynamic)
            return settings;
        if (settings.fontSize != 0 || settings.fontStyle != FontStyle.Normal)
        {
            Debug.LogWarning("Font size and style overrides are only supported for dynamic fonts.");
            settings.fontSize = 0;
            settings.fontStyle = FontStyle.Normal;
        }
        if (settings.wrapMode == TextWrapMode.Shrink || settings.wrapMode == TextWrapMode.Grow ||
            settings.wrapMode == TextWrapMode.BestFit)
        {
            Debug.LogWarning("Fitting the font size is only supported for dynamic fonts.");
            settings.wrapMode = TextWrapMode.Wrap;
        }
        return settings;
    }

    bool Populate_Internal(string str, Font font, Color color, int fontSize, FontStyle fontStyle,
                           bool richText, TextWrapMode wrapMode, TextAnchor anchor, Vector2 extents,
                           Vector2 pivot)
    {
        return INTERNAL_CALL_Populate_Internal(this, str, font, ref color, fontSize, fontStyle, richText,
                                               wrapMode, anchor, ref extents, ref pivot);
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern bool INTERNAL_CALL_Populate_Internal(TextGenerator self, string str, Font font,
                                                       ref Color color, int fontSize, FontStyle fontStyle,
                                                       bool richText, TextWrapMode wrapMode,
                                                       TextAnchor anchor, ref Vector2 extents,
                                                       ref Vector2 pivot);

    public extern Rect rectExtents
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }

    public extern int vertexCount
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }

    public extern int characterCount
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }

    public extern int lineCount
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    extern int GetVerts(UIVertex[] vertices);

    [MethodImpl(MethodImplOptions.InternalCall)]
    extern int GetCharacters(UICharInfo[] characters);

    [MethodImpl(MethodImplOptions.InternalCall)]
    extern int GetLines(UILineInfo[] lines);

    public FixedCountList<UIVertex> verts
    {
        get {
            if (!m_CachedVerts)
            {
                m_Verts.SetSize(vertexCount);
                GetVerts(m_Verts.Buffer);
                m_CachedVerts = true;
            }
            return m_Verts;
        }
    }

    public FixedCountList<UICharInfo> characters
    {
        get {
            if (!m_CachedCharacters)
            {
                m_Characters.SetSize(characterCount);
                GetCharacters(m_Characters.Buffer);
                m_CachedCharacters = true;
            }
            return m_Characters;
        }
    }

    public FixedCountList<UILineInfo> lines
    {
        get {
            if (!m_CachedLines)
            {
                m_Lines.SetSize(lineCount);
                GetLines(m_Lines.Buffer);
                m_CachedLines = true;
            }
            return m_Lines;
        }
    }

    public Vector2 GetExtentsSize()
    {
        Rect r = rectExtents;
        return new Vector2(r.width, r.height);
    }
}
}
