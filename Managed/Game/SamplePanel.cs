using VornaEngine;

// The sample level's immediate-mode panel: a laid-out window "Vorna Sample" with a text field, a
// slider and a scroll view of 20 labels, drawn from OnGUI every frame with a skin made from the
// level's bordered textures. Dragging its title bar moves it; the log says where it came to rest
// and what the text field took from the keyboard.
public class SamplePanel : MonoBehaviour
{
    const int kWindowID = 1;
    // The title bar the window is dragged by, and the content's inset below it.
    const float kTitleHeight = 28f;

    public Texture2D panelBackground;
    public Texture2D buttonBackground;
    public Texture2D buttonPressed;

    GUISkin m_Skin;
    // The window's top left corner in GUI pixels (the right of the sample's 640 x 1136 screen).
    Rect m_Window = new Rect(384f, 380f, 240f, 330f);
    Rect m_LoggedWindow;
    string m_Text = "";
    float m_Volume = 0.5f;
    Vector2 m_Scroll;

    static GUIStyle Bordered(Texture2D normal, Texture2D active, Color text)
    {
        GUIStyle style = new GUIStyle();
        style.normal.background = normal;
        style.normal.textColor = text;
        style.hover.background = normal;
        style.hover.textColor = text;
        style.active.background = active;
        style.active.textColor = text;
        style.onNormal.background = active;
        style.onNormal.textColor = text;
        style.border = new RectOffset(6, 6, 6, 6);
        style.padding = new RectOffset(6, 6, 4, 4);
        style.alignment = TextAnchor.MiddleLeft;
        return style;
    }

    void MakeSkin()
    {
        Color dark = new Color(0.1f, 0.1f, 0.15f, 1f);
        m_Skin = ScriptableObject.CreateInstance<GUISkin>();
        GUIStyle window = Bordered(panelBackground, panelBackground, dark);
        window.onNormal.background = panelBackground;
        window.padding = new RectOffset(8, 8, (int)kTitleHeight, 8);
        window.alignment = TextAnchor.UpperCenter;
        window.fontStyle = FontStyle.Bold;
        window.contentOffset = new Vector2(0f, -22f);
        m_Skin.window = window;
        GUIStyle field = Bordered(buttonBackground, buttonPressed, dark);
        field.fixedHeight = 32f;
        m_Skin.textField = field;
        GUIStyle trough = Bordered(buttonBackground, buttonBackground, dark);
        trough.fixedHeight = 24f;
        trough.padding = new RectOffset(0, 0, 0, 0);
        m_Skin.horizontalSlider = trough;
        GUIStyle thumb = Bordered(buttonPressed, buttonPressed, dark);
        thumb.fixedWidth = 16f;
        thumb.fixedHeight = 24f;
        m_Skin.horizontalSliderThumb = thumb;
        GUIStyle bar = Bordered(buttonBackground, buttonBackground, dark);
        bar.fixedWidth = 16f;
        bar.padding = new RectOffset(0, 0, 0, 0);
        m_Skin.verticalScrollbar = bar;
        GUIStyle barThumb = Bordered(buttonPressed, buttonPressed, dark);
        barThumb.padding = new RectOffset(0, 0, 0, 0);
        m_Skin.verticalScrollbarThumb = barThumb;
        GUIStyle label = new GUIStyle();
        label.normal.textColor = dark;
        label.fixedHeight = 20f;
        label.padding = new RectOffset(4, 4, 2, 2);
        m_Skin.label = label;
        m_LoggedWindow = m_Window;
    }

    void OnGUI()
    {
        if (m_Skin == null)
            MakeSkin();
        GUI.skin = m_Skin;
        m_Window = GUIAutoLayout.LayoutWindow(kWindowID, m_Window, DrawWindow, "Vorna Sample");
        // Where a drag left the window, once it is let go.
        if (Event.current.type == EventType.Repaint && GUIUtility.hotControl == 0 &&
            m_Window != m_LoggedWindow)
        {
            m_LoggedWindow = m_Window;
            Debug.Log(string.Format("SamplePanel: window at ({0}, {1}, {2}, {3})", m_Window.x, m_Window.y,
                                    m_Window.width, m_Window.height));
        }
    }

    void DrawWindow(int id)
    {
        GUISkin skin = GUI.skin;
        GUI.changed = false;
        string text = GUIAutoLayout.TextField(m_Text, skin.textField);
        if (GUI.changed && text != m_Text)
            Debug.Log("SamplePanel: text " + text);
        m_Text = text;
        Rect slider = GUILayoutUtility.GetRect(100f, 24f, skin.horizontalSlider);
        m_Volume =
            GUI.HorizontalSlider(slider, m_Volume, 0f, 1f, skin.horizontalSlider, skin.horizontalSliderThumb);
        m_Scroll =
            GUIAutoLayout.BeginScrollView(m_Scroll, false, false, GUIStyle.none, skin.verticalScrollbar,
                                          GUIStyle.none, GUIAutoLayout.FloatOption1(200f));
        for (int i = 1; i <= 20; i++)
            GUIAutoLayout.Label("Line " + i, skin.label);
        GUIAutoLayout.EndScrollView();
        GUI.DragWindow(new Rect(0f, 0f, 10000f, kTitleHeight));
    }
}
