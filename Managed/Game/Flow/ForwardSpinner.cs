using VornaEngine;

// Turns its object about its forward axis at a fixed rate; with realTime the rate stays the same
// in real seconds whatever the game speed, read off the engine's clock: the fixed steps of the
// frame the speed changes still add up to the old scale's game time.
public class ForwardSpinner : MonoBehaviour
{
    // Degrees per second.
    public float speed = 0.5f;
    public bool realTime;

    RealClock m_Clock;

    void OnEnable()
    {
        m_Clock = new RealClock();
    }

    void FixedUpdate()
    {
        float step = Time.fixedDeltaTime;
        if (realTime)
        {
            if (m_Clock == null)
                m_Clock = new RealClock();
            step = m_Clock.Step();
        }
        transform.Rotate(transform.forward * step * speed);
    }
}
