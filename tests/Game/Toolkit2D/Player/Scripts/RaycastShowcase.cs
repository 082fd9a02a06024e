using System.Globalization;
using VornaEngine;

namespace Toolkit2DTests
{
// Reports the raycast toggle demo (Level/raycast.json) under raycast.txt's taps: each press with
// whether a slide runs, where each slide starts and ends, and at the end whether the tumbler
// turned.
public class RaycastShowcase : MonoBehaviour
{
    plkUIDemoRaycastToggle m_Demo;
    Transform m_Tumbler;
    Quaternion m_TumblerStart;
    bool m_Busy;
    int m_Frames;
    int m_SlideFrom;

    static string Place(Vector3 p)
    {
        return "(" + p.x.ToString("0.00", CultureInfo.InvariantCulture) + ", " +
               p.y.ToString("0.00", CultureInfo.InvariantCulture) + ")";
    }

    void Start()
    {
        m_Demo = GameObject.Find("Raycast toggle demo").GetComponent<plkUIDemoRaycastToggle>();
        m_Tumbler = GameObject.Find("Tumbler").transform;
        m_TumblerStart = m_Tumbler.rotation;
    }

    void LateUpdate()
    {
        m_Frames++;
        if (Input.GetMouseButtonDown(0))
            Debug.Log("Raycast press at frame " + m_Frames + ", sliding " + m_Demo.busy);
        if (m_Demo.busy != m_Busy)
        {
            m_Busy = m_Demo.busy;
            if (m_Busy)
                m_SlideFrom = m_Frames;
            else
                Debug.Log("Raycast slide ended at " + Place(m_Demo.movingObject.localPosition) + " after " +
                          (m_Frames - m_SlideFrom) + " frames");
        }
        if (m_Frames == 60)
            Debug.Log("Raycast tumbler turned " +
                      (Quaternion.Angle(m_TumblerStart, m_Tumbler.rotation) > 1f));
    }
}
}
