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
