using System;

namespace VornaEngine
{
// What a control shows: a text, an image and a tooltip. The text and texture overloads of the
// controls fill one of three shared contents (Temp) instead of allocating, so a control never keeps
// a shared content past its own call; the pass exit clears them.
[Serializable]
public class GUIContent
{
    // Read in place by the native GUI (keep the names).
    string m_Text = string.Empty;
    Texture m_Image;
    string m_Tooltip = string.Empty;

    public static readonly GUIContent none = new GUIContent("");
    static readonly GUIContent s_Text = new GUIContent();
    static readonly GUIContent s_Image = new GUIContent();
    static readonly GUIContent s_TextImage = new GUIContent();

    public GUIContent()
    {
    }

    public GUIContent(string text)
    {
        m_Text = text;
    }

    public GUIContent(Texture image)
    {
        m_Image = image;
    }

    public GUIContent(GUIContent src)
    {
        m_Text = src.m_Text;
        m_Image = src.m_Image;
        m_Tooltip = src.m_Tooltip;
    }

    // Takes another content's text, image and tooltip, for a copy kept across passes.
    internal void CopyFrom(GUIContent src)
    {
        m_Text = src.m_Text;
        m_Image = src.m_Image;
        m_Tooltip = src.m_Tooltip;
    }

    public string text
    {
        get {
            return m_Text;
        }
        set {
            m_Text = value;
        }
    }

    public Texture image
    {
        get {
            return m_Image;
        }
    }

    public string tooltip
    {
        get {
            return m_Tooltip;
        }
    }

    // The control-ID hint of the content forms of the controls: 0 for an empty text.
    internal int hash
    {
        get {
            return string.IsNullOrEmpty(m_Text) ? 0 : m_Text.GetHashCode() * 37;
        }
    }

    internal static GUIContent Temp(string t)
    {
        s_Text.m_Text = t;
        return s_Text;
    }

    internal static GUIContent Temp(Texture i)
    {
        s_Image.m_Image = i;
        return s_Image;
    }

    internal static GUIContent Temp(string t, Texture i)
    {
        s_TextImage.m_Text = t;
        s_TextImage.m_Image = i;
        return s_TextImage;
    }

    internal static GUIContent[] Temp(string[] texts)
    {
        GUIContent[] contents = new GUIContent[texts.Length];
        for (int i = 0; i < texts.Length; ++i)
            contents[i] = new GUIContent(texts[i]);
        return contents;
    }

    internal static GUIContent[] Temp(Texture[] images)
    {
        GUIContent[] contents = new GUIContent[images.Length];
        for (int i = 0; i < images.Length; ++i)
            contents[i] = new GUIContent(images[i]);
        return contents;
    }

    internal static void ClearSharedContents()
    {
        s_Text.m_Text = null;
        s_Image.m_Image = null;
        s_TextImage.m_Text = null;
        s_TextImage.m_Image = null;
    }
}
}
