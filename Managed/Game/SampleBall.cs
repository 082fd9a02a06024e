using VornaEngine;

// The terrain level's ball: dropped on the slope, it rolls down to the hollow and comes to rest on
// the ground, and says where once it has stayed still for half a second of frames. Counted in
// frames, so the log is the same on every run.
public class SampleBall : MonoBehaviour
{
    const int kStillFrames = 30;
    const float kStillSpeed = 0.05f;

    Rigidbody m_Body;
    int m_Frames;
    int m_StillFrames;
    bool m_Resting;

    void Start()
    {
        m_Body = GetComponent<Rigidbody>();
        Debug.Log("SampleBall: dropped at " + transform.position);
    }

    void Update()
    {
        if (m_Resting)
            return;
        ++m_Frames;
        bool still = m_Body.IsSleeping() || (m_Body.velocity.magnitude < kStillSpeed &&
                                             m_Body.angularVelocity.magnitude < kStillSpeed);
        m_StillFrames = still ? m_StillFrames + 1 : 0;
        if (m_StillFrames < kStillFrames)
            return;
        m_Resting = true;
        Debug.Log("SampleBall: resting at " + transform.position + " after " + m_Frames + " frames");
    }
}
