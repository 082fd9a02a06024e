using VornaEngine;

// The sample level's immediate-mode panel: a box with a title, two buttons, a toggle and a
// toolbar at fixed rectangles, drawn from OnGUI every frame with styles made from the level's
// bordered textures. The first button logs each click.
public class SamplePanel : MonoBehaviour
{
    static readonly string[] kSpeeds = { "Slow", "Normal", "Fast" };
    // The panel's top left corner in GUI pixels (the right of the sample's 640 x 1136 screen).
    const float kLeft = 384f;
    const float kTop = 400f;

    public Texture2D panelBackground;
    public Texture2D buttonBackground;
    public Texture2D buttonPressed;

    GUIStyle m_Box;
    GUIStyle m_Title;
    GUIStyle m_Button;
    GUIStyle m_Toggle;
    bool m_Sound = true;
    int m_Speed = 1;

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
        style.alignment = TextAnchor.MiddleCenter;
        return style;
    }

    void MakeStyles()
    {
        Color dark = new Color(0.1f, 0.1f, 0.15f, 1f);
        m_Box = Bordered(panelBackground, panelBackground, dark);
        m_Title = new GUIStyle();
        m_Title.normal.textColor = dark;
        m_Title.alignment = TextAnchor.MiddleCenter;
        m_Title.fontStyle = FontStyle.Bold;
        m_Button = Bordered(buttonBackground, buttonPressed, dark);
        m_Toggle = Bordered(buttonBackground, buttonPressed, dark);
        m_Toggle.alignment = TextAnchor.MiddleLeft;
    }

    void OnGUI()
    {
        if (m_Box == null)
            MakeStyles();
        GUI.Box(Place(0, 0, 232, 176), GUIContent.none, m_Box);
        GUI.Label(Place(8, 6, 216, 24), "Sample Panel", m_Title);
        if (GUI.Button(Place(16, 36, 96, 32), "Greet", m_Button))
            Debug.Log("SamplePanel: button clicked");
        if (GUI.Button(Place(120, 36, 96, 32), "Reset", m_Button))
        {
            m_Sound = true;
            m_Speed = 1;
        }
        m_Sound = GUI.Toggle(Place(16, 78, 200, 32), m_Sound, m_Sound ? "Sound on" : "Sound off", m_Toggle);
        m_Speed = GUI.Toolbar(Place(16, 122, 200, 32), m_Speed, kSpeeds, m_Button);
    }

    static Rect Place(float x, float y, float width, float height)
    {
        return new Rect(kLeft + x, kTop + y, width, height);
    }
}
