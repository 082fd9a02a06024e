using VornaEngine;

// A tap walker under a camera looking straight down at (0, 0, 5), the centre of the 600 x 400
// screen: a finger held there for 0.3 s walks the character from the origin to within 1 unit of
// it; then a two-finger twist of 3 degrees turns the yaw target from 359 to 2, and a pinch moves
// the dolly until the first finger lifts, and a quick tap on the jump button jumps. Prints the
// phase, walk, yaw target and zoom changes, and when the walker leaves the ground.
public class TapWalkerProbe : MonoBehaviour
{
    TapWalker m_Walker;
    string m_Last;
    bool m_Airborne;
    int m_Frame;

    public void Start()
    {
        Application.targetFrameRate = 64;
        ProbeScene.Ground();
        GameObject character = ProbeScene.Character("Walker", 0f, 0f);

        Transform pivot = new GameObject("Pivot").transform;
        pivot.position = new Vector3(0f, 10f, 4f);
        GameObject view = new GameObject("WalkCamera", typeof(Camera));
        view.transform.parent = pivot;
        view.transform.position = new Vector3(0f, 10f, 5f);
        view.transform.rotation = Quaternion.Euler(90f, 0f, 0f);
        ObstacleAwareDolly dolly = view.AddComponent<ObstacleAwareDolly>();
        // The view from the pivot to the camera stays clear, so only pinches move it.
        dolly.origin = pivot;
        dolly.zoomMin = -1f;
        dolly.zoomMax = 1f;

        GameObject button = new GameObject("JumpButton");
        // Scaled to nothing, a GUI element covers only its pixel inset.
        button.transform.localScale = Vector3.Zero;
        button.AddComponent<GUITexture>().pixelInset = new Rect(560f, 360f, 40f, 40f);

        m_Walker = character.AddComponent<TapWalker>();
        m_Walker.cameraObject = view;
        m_Walker.cameraPivot = pivot;
        m_Walker.jumpButton = button.GetComponent<GUITexture>();
        m_Walker.walkSpeed = 2f;
        m_Walker.jumpSpeed = 16f;
        m_Walker.twistTurn = true;
        m_Walker.pinchZoom = true;
        m_Walker.pinchThreshold = 5f;
        m_Walker.zoomRate = 1f;
    }

    public void LateUpdate()
    {
        ++m_Frame;
        if (m_Frame == 150)
            m_Walker.yawTarget = 359f;
        if (m_Walker.dolly == null)
            return;
        Vector3 at = m_Walker.transform.position;
        string state = "phase " + m_Walker.phase + " walking " + m_Walker.walking + " yaw target " +
                       ProbeText.F(m_Walker.yawTarget) + " zoom " + ProbeText.F(m_Walker.dolly.zoom);
        if (state != m_Last)
            ProbeText.Line("frame " + m_Frame + " " + state + " walker at (" + ProbeText.F(at.x) + ", " +
                           ProbeText.F(at.z) + ") destination " + ProbeText.V(m_Walker.destination));
        m_Last = state;
        bool airborne = !m_Walker.controller.isGrounded;
        if (airborne && !m_Airborne)
            ProbeText.Line("frame " + m_Frame + " walker leaves the ground, phase " + m_Walker.phase);
        m_Airborne = airborne;
        if (m_Frame == 300)
            ProbeText.Line("done");
    }
}
