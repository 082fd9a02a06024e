using VornaEngine;

// A camera dolly 10 units behind its character with a wall between them at z -5: the camera
// jumps in front of the wall; once the wall moves to layer 8, which the dolly's mask leaves out,
// it eases back to its rest place.
public class DollyProbe : MonoBehaviour
{
    ObstacleAwareDolly m_Dolly;
    GameObject m_Wall;
    int m_Frame;

    public void Start()
    {
        Application.targetFrameRate = 64;
        Transform character = new GameObject("Character").transform;
        character.position = new Vector3(0f, 1f, 0f);
        Transform rig = new GameObject("Rig").transform;
        Transform cameraBody = new GameObject("DollyCamera").transform;
        cameraBody.parent = rig;
        cameraBody.localPosition = new Vector3(0f, 1f, -10f);
        m_Dolly = cameraBody.gameObject.AddComponent<ObstacleAwareDolly>();
        m_Dolly.origin = character;
        m_Dolly.zoomMax = 8f;
        m_Wall = ProbeScene.Box("Wall", new Vector3(0f, 1f, -5f), new Vector3(10f, 10f, 0.2f));
    }

    public void LateUpdate()
    {
        ++m_Frame;
        if (m_Frame == 4 || m_Frame == 40 || m_Frame == 41 || m_Frame == 72 || m_Frame == 104 ||
            m_Frame == 200)
            ProbeText.Line("frame " + m_Frame + " wall layer " + m_Wall.layer + " target zoom " +
                           ProbeText.F(m_Dolly.targetZoom) + " zoom in use " +
                           ProbeText.F(m_Dolly.currentZoom) + " camera at " +
                           ProbeText.V(m_Dolly.transform.position));
        if (m_Frame == 40)
            m_Wall.layer = 8;
        if (m_Frame == 200)
            ProbeText.Line("done");
    }
}
