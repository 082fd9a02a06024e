using VornaEngine;

// Two area-mode sticks side by side (A on the left with a rescaled dead zone of 0.2, B on the
// right); prints each pad's value, taps, holder and face alpha whenever they change.
public class StickProbe : MonoBehaviour
{
    StickPad m_A;
    StickPad m_B;
    string m_LastA;
    string m_LastB;
    bool m_Done;

    public void Start()
    {
        Application.targetFrameRate = 64;
        m_A = MakePad("PadA", new Rect(0f, 0f, 300f, 400f));
        m_A.deadZone = new Vector2(0.2f, 0.2f);
        m_A.rescaleOutsideDeadZone = true;
        m_B = MakePad("PadB", new Rect(300f, 0f, 300f, 400f));
    }

    static StickPad MakePad(string name, Rect area)
    {
        GameObject o = new GameObject(name);
        o.AddComponent<GUITexture>();
        StickPad pad = o.AddComponent<StickPad>();
        pad.areaMode = true;
        pad.area = area;
        return pad;
    }

    static string State(StickPad pad)
    {
        string alpha = pad.face != null ? ProbeText.F(pad.face.color.a) : "-";
        return "value=" + ProbeText.V(pad.value) + " taps=" + pad.taps + " finger=" + pad.heldTouchId +
               " alpha=" + alpha;
    }

    public void LateUpdate()
    {
        string a = State(m_A);
        string b = State(m_B);
        if (a != m_LastA)
            ProbeText.Line(ProbeText.Now() + " A " + a);
        if (b != m_LastB)
            ProbeText.Line(ProbeText.Now() + " B " + b);
        m_LastA = a;
        m_LastB = b;
        if (!m_Done && Time.time > 2f)
        {
            m_Done = true;
            ProbeText.Line("done");
        }
    }
}
