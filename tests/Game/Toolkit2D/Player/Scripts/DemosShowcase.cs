using VornaEngine;

namespace Toolkit2DTests
{
// Reports what the toolkit demo level (Level/demos.json) does under demos.txt's taps: the windows
// demo's gauge one and two seconds after window B was asked for, and once it has followed the bar
// (at 0.3); the lever the popups demo turns; the spinner's turn.
public class DemosShowcase : MonoBehaviour
{
    plkUIFillGauge m_Gauge;
    plkUIScrollbar m_Bar;
    Transform m_Lever;
    Transform m_Spinner;
    Transform m_WindowA;
    Transform m_WindowB;
    int m_FilledFrom = -1;
    int m_Frames;

    static T Find<T>(string name)
        where T : Component
    {
        GameObject holder = GameObject.Find(name);
        return holder != null ? holder.GetComponent<T>() : null;
    }

    void Start()
    {
        m_Gauge = Find<plkUIFillGauge>("Gauge");
        m_Bar = Find<plkUIScrollbar>("Gauge scrollbar");
        m_Lever = GameObject.Find("Lever").transform;
        m_Spinner = GameObject.Find("Spinner").transform;
        m_WindowA = GameObject.Find("Window A").transform;
        m_WindowB = GameObject.Find("Window B").transform;
        m_Bar.Value = 0.3f;
        Find<plkUIItem>("To B").Clicked += () =>
        {
            if (m_FilledFrom < 0)
                m_FilledFrom = m_Frames;
        };
    }

    static float Angle(Transform t)
    {
        float z = t.localEulerAngles.z % 360f;
        return z > 180f ? z - 360f : z;
    }

    void LateUpdate()
    {
        m_Frames++;
        if (m_FilledFrom < 0)
            return;
        int since = m_Frames - m_FilledFrom;
        // The player's frames are 1/30 s apart; the fill's first step came in the click's frame.
        if (since == 31 || since == 61)
            Debug.Log("Gauge after " + since + " frames: " + m_Gauge.Value.ToString("0.00") +
                      ", window B shown " + m_WindowB.gameObject.activeSelf + ", window A shown " +
                      m_WindowA.gameObject.activeSelf);
        if (since == 310)
        {
            Debug.Log("Gauge following the bar: " + m_Gauge.Value.ToString("0.00"));
            Debug.Log("Lever at " + Angle(m_Lever).ToString("0") + " degrees");
            Debug.Log("Spinner at " + m_Spinner.localEulerAngles.y.ToString("0.0") + " degrees");
        }
    }
}
}
