using VornaEngine;

namespace Toolkit2DTests
{
// Reports the region keyframes demo (Level/keyframes.json) under keyframes.txt's taps on "Next":
// the region's world corners after each step has ended, and the size of the face that follows it.
public class KeyframesShowcase : MonoBehaviour
{
    plkUIDemoRegionKeyframes m_Demo;
    plkUIRegion m_Region;
    plkDimensionedSprite m_Face;
    int m_Reported;

    void Start()
    {
        m_Demo = GameObject.Find("Keyframes demo").GetComponent<plkUIDemoRegionKeyframes>();
        m_Region = m_Demo.region;
        m_Face = GameObject.Find("Region face").GetComponent<plkDimensionedSprite>();
        m_Demo.StoreStartKeyframe();
        Report();
    }

    void Report()
    {
        Vector3 min = m_Region.GetWorldMinCorner();
        Vector3 max = m_Region.GetWorldMaxCorner();
        Debug.Log("Keyframe " + m_Demo.keyframe + ": (" + min.x.ToString("0.00") + ", " +
                  min.y.ToString("0.00") + ") to (" + max.x.ToString("0.00") + ", " + max.y.ToString("0.00") +
                  "), face " + m_Face.dimensions.x.ToString("0") + " x " + m_Face.dimensions.y.ToString("0"));
        m_Reported = m_Demo.keyframe;
    }

    void LateUpdate()
    {
        if (m_Demo.ready && m_Demo.keyframe != m_Reported)
            Report();
    }
}
}
