using Gestures;
using VornaEngine;
using VornaTest;

namespace GesturesTests
{
// Reads the touch sources on its object as the driver would, in every frame with touches, and
// after its frames prints what each reported between "trace TouchMap" and "end trace", then
// passes: one line per source and frame, "-" for a finger not down at (0, 0).
public class TouchMapProbe : MonoBehaviour
{
    public int frames = 60;
    TouchInputSource[] m_Sources;
    string m_Text = "";
    int m_Frame;

    public void Start()
    {
        m_Sources = GetComponents<TouchInputSource>();
    }

    public void LateUpdate()
    {
        if (m_Sources == null)
            return;
        if (Input.touchCount > 0)
        {
            foreach (TouchInputSource source in m_Sources)
                m_Text += Line(source);
        }
        if (++m_Frame < frames)
            return;
        Debug.Log("trace TouchMap\n" + m_Text + "end trace");
        m_Sources = null;
        IntegrationTestApi.Pass(gameObject);
    }

    string Line(TouchInputSource source)
    {
        string line =
            "f" + m_Frame + " touches=" + Input.touchCount + " offset=" + source.FingerIdOffset + ":";
        for (int i = 0; i < source.MaxFingers; i++)
        {
            bool down;
            Vector2 position;
            source.GetInputState(i, out down, out position);
            if (down)
                line += " " + i + "=" + Point(position);
            else if (position != Vector2.Zero)
                line += " " + i + "=up at " + Point(position);
            else
                line += " " + i + "=-";
        }
        return line + "\n";
    }

    // To hundredths: pixels come from points through a scale.
    static string Point(Vector2 p)
    {
        return "(" + p.x.ToString("0.##") + "," + p.y.ToString("0.##") + ")";
    }
}
}
