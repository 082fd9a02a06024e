using VornaEngine;

namespace Gestures.Demos
{
// The demos' overlay on a 600 x 400 virtual screen: a top bar with the back button, the title and
// the help button, a status line and the help panel.
public class DemoScreenUI : MonoBehaviour
{
    static float virtualScreenWidth;
    static float virtualScreenHeight;

    const string kBackText = "Back";
    const string kTitlePrefix = "Demo: ";
    const string kHelpLabel = "Help";
    const string kCloseText = "Close";

    public GUISkin skin;
    public GUIStyle titleStyle;
    public GUIStyle statusStyle;
    public GUIStyle helpStyle;
    public string statusText = "";
    public string helpText = "";
    public Color textColor = Color.White;
    public Rect topBarRect = new Rect(0f, -4f, 600f, 56f);
    public Rect backButtonRect = new Rect(5f, 2f, 80f, 46f);
    public Rect titleRect = new Rect(100f, 2f, 400f, 46f);
    public Rect helpButtonRect = new Rect(515f, 2f, 80f, 46f);
    public Rect statusRect = new Rect(30f, 336f, 540f, 60f);
    public Rect helpRect = new Rect(50f, 60f, 500f, 300f);
    public bool showStatusText = true;
    public bool showHelpButton = true;
    public bool showHelp;

    bool m_StylesMade;

    static DemoScreenUI()
    {
        virtualScreenWidth = 600f;
        virtualScreenHeight = 400f;
    }

    public string StatusText
    {
        get {
            return statusText;
        }
        set {
            statusText = value;
        }
    }

    // Every rectangle below is given in virtual-screen units.
    public static void ApplyVirtualScreen()
    {
        GUI.matrix = Matrix4x4.Scale(VirtualScreenScale(Screen.width, Screen.height));
    }

    // The scale from virtual-screen units to a screen of the size given.
    public static Vector3 VirtualScreenScale(float width, float height)
    {
        return new Vector3(width / virtualScreenWidth, height / virtualScreenHeight, 1f);
    }

    // The styles copy the current skin's label, which is known only during a GUI pass: they are
    // made at the first, before anything is drawn.
    void MakeStyles()
    {
        m_StylesMade = true;
        GUIStyle label = GUI.skin.label;
        titleStyle = new GUIStyle(label);
        titleStyle.alignment = TextAnchor.MiddleCenter;
        titleStyle.normal.textColor = textColor;
        statusStyle = new GUIStyle(label);
        statusStyle.alignment = TextAnchor.LowerCenter;
        helpStyle = new GUIStyle(label);
        helpStyle.alignment = TextAnchor.UpperLeft;
        helpStyle.padding.left = 5;
        helpStyle.padding.right = 5;
    }

    protected virtual void OnGUI()
    {
        if (skin != null)
            GUI.skin = skin;
        if (!m_StylesMade)
            MakeStyles();
        ApplyVirtualScreen();
        GUI.Box(topBarRect, "");
        if (GUI.Button(backButtonRect, kBackText))
            Application.LoadLevel(0);
        GUI.Label(titleRect, kTitlePrefix + name, titleStyle);
        if (showStatusText)
            GUI.Label(statusRect, statusText, statusStyle);
        if (helpText.Length > 0 && showHelpButton && !showHelp && GUI.Button(helpButtonRect, kHelpLabel))
            showHelp = true;
        if (showHelp)
        {
            GUI.Box(helpRect, kHelpLabel);
            GUIAutoLayout.BeginScreenArea(helpRect);
            GUIAutoLayout.BeginGroupB();
            GUIAutoLayout.AddLayoutEntry(25f);
            GUIAutoLayout.Label(helpText, helpStyle);
            GUIAutoLayout.AddStretchEntry();
            if (GUIAutoLayout.Button(kCloseText, GUIAutoLayout.FloatOption1(40f)))
                showHelp = false;
            GUIAutoLayout.EndGroupB();
            GUIAutoLayout.EndScreenArea();
        }
    }
}
}
