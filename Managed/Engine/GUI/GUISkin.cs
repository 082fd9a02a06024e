using System;
using System.Collections;
using System.Collections.Generic;

namespace VornaEngine
{
// The look of the immediate-mode GUI: a font, twenty fixed styles (one per kind of control part),
// custom styles and the text-editing settings. Styles are found by name, ignoring case, through
// a table the skin builds when it is enabled and whenever a slot changes. One skin at a time is
// current; making it current also sets the font of styles without their own.
[Serializable]
public sealed class GUISkin : ScriptableObject
{
    [SerializeField]
    Font m_Font;
    [SerializeField]
    GUIStyle m_box;
    [SerializeField]
    GUIStyle m_button;
    [SerializeField]
    GUIStyle m_toggle;
    [SerializeField]
    GUIStyle m_label;
    [SerializeField]
    GUIStyle m_textField;
    [SerializeField]
    GUIStyle m_textArea;
    [SerializeField]
    GUIStyle m_window;
    [SerializeField]
    GUIStyle m_horizontalSlider;
    [SerializeField]
    GUIStyle m_horizontalSliderThumb;
    [SerializeField]
    GUIStyle m_verticalSlider;
    [SerializeField]
    GUIStyle m_verticalSliderThumb;
    [SerializeField]
    GUIStyle m_horizontalScrollbar;
    [SerializeField]
    GUIStyle m_horizontalScrollbarThumb;
    [SerializeField]
    GUIStyle m_horizontalScrollbarLeftButton;
    [SerializeField]
    GUIStyle m_horizontalScrollbarRightButton;
    [SerializeField]
    GUIStyle m_verticalScrollbar;
    [SerializeField]
    GUIStyle m_verticalScrollbarThumb;
    [SerializeField]
    GUIStyle m_verticalScrollbarUpButton;
    [SerializeField]
    GUIStyle m_verticalScrollbarDownButton;
    [SerializeField]
    GUIStyle m_ScrollView;
    [SerializeField]
    internal GUIStyle[] m_CustomStyles;
    [SerializeField]
    GUISettings m_Settings = new GUISettings();

    Dictionary<string, GUIStyle> m_Styles;
    // Keys in the order they were first added, for the enumerator.
    List<string> m_StyleOrder;

    internal static GUISkin current;
    static GUIStyle s_Error;

    public GUISkin()
    {
        m_CustomStyles = new GUIStyle[1];
    }

    internal void OnEnable()
    {
        Refresh();
    }

    public Font font
    {
        get {
            return m_Font;
        }
        set {
            m_Font = value;
            if (current == this)
                GUIStyle.SetDefaultFont(m_Font);
            Refresh();
        }
    }

    public GUIStyle box
    {
        get {
            return m_box;
        }
        set {
            m_box = value;
            Refresh();
        }
    }
    public GUIStyle button
    {
        get {
            return m_button;
        }
        set {
            m_button = value;
            Refresh();
        }
    }
    public GUIStyle toggle
    {
        get {
            return m_toggle;
        }
        set {
            m_toggle = value;
            Refresh();
        }
    }
    public GUIStyle label
    {
        get {
            return m_label;
        }
        set {
            m_label = value;
            Refresh();
        }
    }
    public GUIStyle textField
    {
        get {
            return m_textField;
        }
        set {
            m_textField = value;
            Refresh();
        }
    }
    public GUIStyle textArea
    {
        get {
            return m_textArea;
        }
        set {
            m_textArea = value;
            Refresh();
        }
    }
    public GUIStyle window
    {
        get {
            return m_window;
        }
        set {
            m_window = value;
            Refresh();
        }
    }
    public GUIStyle horizontalSlider
    {
        get {
            return m_horizontalSlider;
        }
        set {
            m_horizontalSlider = value;
            Refresh();
        }
    }
    public GUIStyle horizontalSliderThumb
    {
        get {
            return m_horizontalSliderThumb;
        }
        set {
            m_horizontalSliderThumb = value;
            Refresh();
        }
    }
    public GUIStyle verticalSlider
    {
        get {
            return m_verticalSlider;
        }
        set {
            m_verticalSlider = value;
            Refresh();
        }
    }
    public GUIStyle verticalSliderThumb
    {
        get {
            return m_verticalSliderThumb;
        }
        set {
            m_verticalSliderThumb = value;
            Refresh();
        }
    }
    public GUIStyle horizontalScrollbar
    {
        get {
            return m_horizontalScrollbar;
        }
        set {
            m_horizontalScrollbar = value;
            Refresh();
        }
    }
    public GUIStyle horizontalScrollbarThumb
    {
        get {
            return m_horizontalScrollbarThumb;
        }
        set {
            m_horizontalScrollbarThumb = value;
            Refresh();
        }
    }
    public GUIStyle horizontalScrollbarLeftButton
    {
        get {
            return m_horizontalScrollbarLeftButton;
        }
        set {
            m_horizontalScrollbarLeftButton = value;
            Refresh();
        }
    }
    public GUIStyle horizontalScrollbarRightButton
    {
        get {
            return m_horizontalScrollbarRightButton;
        }
        set {
            m_horizontalScrollbarRightButton = value;
            Refresh();
        }
    }
    public GUIStyle verticalScrollbar
    {
        get {
            return m_verticalScrollbar;
        }
        set {
            m_verticalScrollbar = value;
            Refresh();
        }
    }
    public GUIStyle verticalScrollbarThumb
    {
        get {
            return m_verticalScrollbarThumb;
        }
        set {
            m_verticalScrollbarThumb = value;
            Refresh();
        }
    }
    public GUIStyle verticalScrollbarUpButton
    {
        get {
            return m_verticalScrollbarUpButton;
        }
        set {
            m_verticalScrollbarUpButton = value;
            Refresh();
        }
    }
    public GUIStyle verticalScrollbarDownButton
    {
        get {
            return m_verticalScrollbarDownButton;
        }
        set {
            m_verticalScrollbarDownButton = value;
            Refresh();
        }
    }
    public GUIStyle scrollView
    {
        get {
            return m_ScrollView;
        }
        set {
            m_ScrollView = value;
            Refresh();
        }
    }

    public GUIStyle[] customStyles
    {
        get {
            return m_CustomStyles;
        }
        set {
            m_CustomStyles = value;
            Refresh();
        }
    }

    public GUISettings settings
    {
        get {
            return m_Settings;
        }
    }

    // The style of names no skin has: red text that stretches in height.
    internal static GUIStyle error
    {
        get {
            if (s_Error == null)
                s_Error = new GUIStyle();
            return s_Error;
        }
    }

    void Refresh()
    {
        if (m_CustomStyles == null)
            Debug.Log("The custom styles of the GUISkin are missing (null).");
        BuildStyleTable();
    }

    GUIStyle[] FixedStyles()
    {
        return new GUIStyle[] {
            m_box,
            m_button,
            m_toggle,
            m_label,
            m_window,
            m_textField,
            m_textArea,
            m_horizontalSlider,
            m_horizontalSliderThumb,
            m_verticalSlider,
            m_verticalSliderThumb,
            m_horizontalScrollbar,
            m_horizontalScrollbarThumb,
            m_horizontalScrollbarLeftButton,
            m_horizontalScrollbarRightButton,
            m_verticalScrollbar,
            m_verticalScrollbarThumb,
            m_verticalScrollbarUpButton,
            m_verticalScrollbarDownButton,
            m_ScrollView,
        };
    }

    void EnsureFixedStyles()
    {
        if (m_box == null)
            m_box = new GUIStyle();
        if (m_button == null)
            m_button = new GUIStyle();
        if (m_toggle == null)
            m_toggle = new GUIStyle();
        if (m_label == null)
            m_label = new GUIStyle();
        if (m_textField == null)
            m_textField = new GUIStyle();
        if (m_textArea == null)
            m_textArea = new GUIStyle();
        if (m_window == null)
            m_window = new GUIStyle();
        if (m_horizontalSlider == null)
            m_horizontalSlider = new GUIStyle();
        if (m_horizontalSliderThumb == null)
            m_horizontalSliderThumb = new GUIStyle();
        if (m_verticalSlider == null)
            m_verticalSlider = new GUIStyle();
        if (m_verticalSliderThumb == null)
            m_verticalSliderThumb = new GUIStyle();
        if (m_horizontalScrollbar == null)
            m_horizontalScrollbar = new GUIStyle();
        if (m_horizontalScrollbarThumb == null)
            m_horizontalScrollbarThumb = new GUIStyle();
        if (m_horizontalScrollbarLeftButton == null)
            m_horizontalScrollbarLeftButton = new GUIStyle();
        if (m_horizontalScrollbarRightButton == null)
            m_horizontalScrollbarRightButton = new GUIStyle();
        if (m_verticalScrollbar == null)
            m_verticalScrollbar = new GUIStyle();
        if (m_verticalScrollbarThumb == null)
            m_verticalScrollbarThumb = new GUIStyle();
        if (m_verticalScrollbarUpButton == null)
            m_verticalScrollbarUpButton = new GUIStyle();
        if (m_verticalScrollbarDownButton == null)
            m_verticalScrollbarDownButton = new GUIStyle();
        if (m_ScrollView == null)
            m_ScrollView = new GUIStyle();
    }

    void Register(string name, GUIStyle style)
    {
        if (!m_Styles.ContainsKey(name))
            m_StyleOrder.Add(name);
        m_Styles[name] = style;
    }

    internal void BuildStyleTable()
    {
        EnsureFixedStyles();
        m_Styles = new Dictionary<string, GUIStyle>(StringComparer.OrdinalIgnoreCase);
        m_StyleOrder = new List<string>();
        GUIStyle[] fixedStyles = FixedStyles();
        for (int i = 0; i < fixedStyles.Length; ++i)
        {
            Register(GUINames.SkinStyleKeys[i], fixedStyles[i]);
            fixedStyles[i].name = GUINames.SkinStyleKeys[i];
        }
        if (m_CustomStyles != null)
        {
            for (int i = 0; i < m_CustomStyles.Length; ++i)
            {
                if (m_CustomStyles[i] != null)
                    Register(m_CustomStyles[i].name, m_CustomStyles[i]);
            }
        }
        error.stretchHeight = true;
        error.normal.textColor = new Color(1f, 0f, 0f, 1f);
    }

    // The style of that name, ignoring case; the error style after a warning when there is none.
    public GUIStyle GetStyle(string styleName)
    {
        GUIStyle style = FindStyle(styleName);
        if (style != null)
            return style;
        Debug.LogWarning("Unable to find style '" + styleName + "' in skin '" + name + "' " +
                         (Event.current != null ? Event.current.type.ToString() : "Ignore"));
        return error;
    }

    // The style of that name, ignoring case, or null.
    public GUIStyle FindStyle(string styleName)
    {
        if (this == null)
        {
            Debug.LogError("The GUISkin is null or destroyed: no style can be found in it.");
            return null;
        }
        if (m_Styles == null)
            BuildStyleTable();
        GUIStyle style;
        return m_Styles.TryGetValue(styleName, out style) ? style : null;
    }

    internal GUIStyle TryLookupStyle(string styleName)
    {
        return FindStyle(styleName);
    }

    internal GUIStyle LookupStyle(string styleName)
    {
        return GetStyle(styleName);
    }

    internal void SetAsCurrent()
    {
        current = this;
        GUIStyle.SetDefaultFont(font);
    }

    public IEnumerator GetEnumerator()
    {
        if (m_Styles == null)
            BuildStyleTable();
        List<GUIStyle> styles = new List<GUIStyle>(m_StyleOrder.Count);
        for (int i = 0; i < m_StyleOrder.Count; ++i)
            styles.Add(m_Styles[m_StyleOrder[i]]);
        return styles.GetEnumerator();
    }
}
}
