using VornaEngine;

// Real seconds, read off the engine's clock since start-up, for waits and moves that keep their
// length at any game speed. The frame time divided by the time scale is not that: on the frame
// the scale changes the frame time still carries the old scale (3 to 0.01 credits 300 frames).
public sealed class RealClock
{
    float m_Last;

    public RealClock()
    {
        Restart();
    }

    // Counts from now on.
    public void Restart()
    {
        m_Last = Time.realtimeSinceStartup;
    }

    // The real seconds since the last step (or the start).
    public float Step()
    {
        float now = Time.realtimeSinceStartup;
        float step = now - m_Last;
        m_Last = now;
        return step > 0f ? step : 0f;
    }
}
