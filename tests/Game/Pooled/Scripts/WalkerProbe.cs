using VornaEngine;

// A twin-stick walker (move stick x 0-150, look stick x 150-300) that jumps once on a double tap
// of its look stick, and a lane walker (move stick x 300-450, jump stick x 450-600) walked to -x
// at full deflection; prints when each leaves and meets the ground and where the lane walker is.
public class WalkerProbe : MonoBehaviour
{
    TwinStickWalker m_Twin;
    LaneWalker m_Lane;
    bool m_TwinGrounded = true;
    bool m_LaneHeld;
    int m_Frame;
    int m_StartFrame = -1;

    public void Start()
    {
        Application.targetFrameRate = 64;
        ProbeScene.Ground();

        GameObject twin = ProbeScene.Character("Twin", 0f, 0f);
        m_Twin = twin.AddComponent<TwinStickWalker>();
        m_Twin.moveStick = ProbeScene.AreaStick("TwinMove", 0f, 150f);
        m_Twin.lookStick = ProbeScene.AreaStick("TwinLook", 150f, 150f);
        m_Twin.moveFrame = new GameObject("MoveFrame").transform;
        Transform pivot = new GameObject("Pivot").transform;
        pivot.parent = twin.transform;
        m_Twin.lookPivot = pivot;
        // Above the default 8, which the constant gravity of 9.81 added every frame outweighs.
        m_Twin.jumpSpeed = 16f;

        GameObject lane = ProbeScene.Character("Lane", 0f, 10f);
        m_Lane = lane.AddComponent<LaneWalker>();
        m_Lane.moveStick = ProbeScene.AreaStick("LaneMove", 300f, 150f);
        m_Lane.jumpStick = ProbeScene.AreaStick("LaneJump", 450f, 150f);
    }

    public void LateUpdate()
    {
        ++m_Frame;
        if (m_StartFrame < 0 && m_Twin.controller != null && m_Twin.controller.isGrounded)
        {
            m_StartFrame = m_Frame;
            ProbeText.Line("twin walker grounded at y " + ProbeText.F(m_Twin.transform.position.y));
        }
        if (m_StartFrame < 0)
            return;
        bool grounded = m_Twin.controller.isGrounded;
        if (grounded != m_TwinGrounded)
            ProbeText.Line("frame " + (m_Frame - m_StartFrame) + " twin walker " +
                           (grounded ? "lands" : "leaves the ground") +
                           " look taps=" + m_Twin.lookStick.taps);
        m_TwinGrounded = grounded;

        bool held = m_Lane.moveStick.IsHeld();
        if (held != m_LaneHeld)
            ProbeText.Line("frame " + (m_Frame - m_StartFrame) + " lane stick " + (held ? "held" : "let go") +
                           " value " + ProbeText.V(m_Lane.moveStick.value) + " lane walker at " +
                           ProbeText.V(m_Lane.transform.position));
        m_LaneHeld = held;
        if (m_Frame == 300)
            ProbeText.Line("done");
    }
}
