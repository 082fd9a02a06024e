using System;

namespace VornaEngine
{
// The last measures of a control's content, kept on its layout entry across Layout passes so that
// an unchanged control is not measured again (each measure is an engine call). They hold while
// the style (by identity), the text and the engine's measure epoch are those they were taken
// with, and a height also while the width is. A content with an image is measured every time: a
// texture's size can change without the epoch. A class apart, so that the entries of a tree that
// measures nothing stay small.
internal sealed class ContentMeasure
{
    GUIStyle m_Style;
    string m_Text;
    int m_Epoch;
    bool m_HasSize;
    bool m_HasWidths;
    bool m_HasHeight;
    Vector2 m_Size;
    float m_MinWidth;
    float m_MaxWidth;
    float m_Width;
    float m_Height;

    // Whether what is kept is of this content in this style; when not, it is let go and, unless
    // the content has an image, the content taken as the one kept from now on. The epoch is read
    // before measuring, so a measure that moves it (a font rebuilt for new characters) is taken
    // again next time.
    bool Matches(GUIContent content, GUIStyle style)
    {
        int epoch = GUIStyle.measureEpoch;
        string text = content.text;
        if (m_Style != null && (object)m_Style == style && m_Epoch == epoch &&
            (object)content.image == null && string.Equals(m_Text, text))
            return true;
        m_HasSize = m_HasWidths = m_HasHeight = false;
        bool keeps = (object)content.image == null;
        m_Style = keeps ? style : null;
        m_Text = keeps ? text : null;
        m_Epoch = epoch;
        return false;
    }

    // What style.CalcSize gives.
    internal Vector2 Size(GUIContent content, GUIStyle style)
    {
        if (Matches(content, style) && m_HasSize)
            return m_Size;
        m_Size = style.CalcSize(content);
        m_HasSize = m_Style != null;
        return m_Size;
    }

    // What style.CalcMinMaxWidth gives.
    internal void MinMaxWidth(GUIContent content, GUIStyle style, out float min, out float max)
    {
        if (!Matches(content, style) || !m_HasWidths)
        {
            style.CalcMinMaxWidth(content, out m_MinWidth, out m_MaxWidth);
            m_HasWidths = m_Style != null;
        }
        min = m_MinWidth;
        max = m_MaxWidth;
    }

    // What style.CalcHeight gives at the width.
    internal float Height(GUIContent content, GUIStyle style, float width)
    {
        if (Matches(content, style) && m_HasHeight && m_Width == width)
            return m_Height;
        m_Height = style.CalcHeight(content, width);
        m_Width = width;
        m_HasHeight = m_Style != null;
        return m_Height;
    }
}
}
