using VornaEngine;

namespace BenchScripts
{
// One window of `controls` labels and buttons: laid out by the automatic layout, or at fixed
// rectangles (the same controls without the layout's work).
public class BenchGUIPanel : MonoBehaviour
{
    public int controls = 200;
    public bool automatic = true;
    static readonly Rect kWindow = new Rect(0f, 0f, 800f, 6000f);
    string[] m_Texts;
    GUIContent[] m_Contents;

    void OnGUI()
    {
        if (m_Texts == null)
        {
            m_Texts = new string[controls];
            m_Contents = new GUIContent[controls];
            for (int i = 0; i < controls; i++)
            {
                m_Texts[i] = "Control " + i;
                m_Contents[i] = new GUIContent(m_Texts[i]);
            }
        }
        if (automatic)
            GUIAutoLayout.LayoutWindow(1, kWindow, LaidOut, "Bench");
        else
            GUI.Window(1, kWindow, Fixed, "Bench");
    }

    void LaidOut(int id)
    {
        for (int i = 0; i < m_Texts.Length; i++)
        {
            if (i % 2 == 0)
                GUIAutoLayout.Button(m_Contents[i], GUIStyle.none);
            else
                GUIAutoLayout.Label(m_Texts[i], GUIStyle.none);
        }
    }

    void Fixed(int id)
    {
        for (int i = 0; i < m_Texts.Length; i++)
        {
            Rect r = new Rect(0f, i * 20f, 200f, 18f);
            if (i % 2 == 0)
                GUI.Button(r, m_Texts[i], GUIStyle.none);
            else
                GUI.Label(r, m_Texts[i], GUIStyle.none);
        }
    }
}
}

namespace BenchScripts
{
// `controls` labels and buttons at fixed rectangles straight in OnGUI (no window), as a panel of
// a game screen draws them; `column` moves the panel, so ten of them lie side by side.
public class BenchGUIFixedPanel : MonoBehaviour
{
    public int controls = 50;
    public int column;
    string[] m_Texts;

    void OnGUI()
    {
        if (m_Texts == null || m_Texts.Length != controls)
        {
            m_Texts = new string[controls];
            for (int i = 0; i < controls; i++)
                m_Texts[i] = "Control " + i;
        }
        float x = column * 90f;
        for (int i = 0; i < m_Texts.Length; i++)
        {
            Rect r = new Rect(x, i * 20f, 80f, 18f);
            if (i % 2 == 0)
                GUI.Button(r, m_Texts[i], GUIStyle.none);
            else
                GUI.Label(r, m_Texts[i], GUIStyle.none);
        }
    }
}

// A scroll view of `labels` word-wrapped labels in the automatic layout, measured at the width
// the view gives them; the font comes from the benchmark.
public class BenchGUIWrappedLabels : MonoBehaviour
{
    public int labels = 500;
    public Font font;
    GUIStyle m_Style;
    string[] m_Texts;
    Vector2 m_Scroll;

    void OnGUI()
    {
        if (m_Style == null)
        {
            m_Style = new GUIStyle();
            m_Style.font = font;
            m_Style.wordWrap = true;
            m_Texts = new string[labels];
            for (int i = 0; i < labels; i++)
                m_Texts[i] = "Line " + i + " of the list, long enough to wrap at the view's width";
        }
        GUIAutoLayout.BeginScreenArea(new Rect(0f, 0f, 300f, 600f));
        m_Scroll = GUIAutoLayout.BeginScrollView(m_Scroll, false, false, GUIStyle.none, GUIStyle.none,
                                                 GUIStyle.none);
        for (int i = 0; i < m_Texts.Length; i++)
            GUIAutoLayout.Label(m_Texts[i], m_Style);
        GUIAutoLayout.EndScrollView();
        GUIAutoLayout.EndScreenArea();
    }
}
}
