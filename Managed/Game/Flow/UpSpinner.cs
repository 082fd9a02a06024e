using VornaEngine;

// Turns its object about its own up axis at a constant rate in real seconds, read off the
// engine's clock: the frame time over the time scale still carries the old scale on the frame the
// speed changes.
public class UpSpinner : MonoBehaviour
{
    // Degrees per real second.
    public float speed = 5f;

    RealClock m_Clock;

    void OnEnable()
    {
        m_Clock = new RealClock();
    }

    void Update()
    {
        if (m_Clock == null)
            m_Clock = new RealClock();
        transform.Rotate(new Vector3(0f, (float)((double)speed * m_Clock.Step()), 0f));
    }
}
