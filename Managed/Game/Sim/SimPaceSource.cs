using System;
using AI;

// The player's side of the headless war as the AI manager times it: a notification every
// period of game time from the first step on.
public sealed class SimPaceSource : IPaceSource
{
    readonly float m_Period;
    float m_Next = float.NaN;

    public SimPaceSource(float period)
    {
        m_Period = period;
    }

    public event EventHandler Notified;

    public AIStrategist Strategist { get; set; }

    public void Step(float now)
    {
        if (float.IsNaN(m_Next))
            m_Next = now + m_Period;
        if (now < m_Next)
            return;
        m_Next += m_Period;
        EventHandler handlers = Notified;
        if (handlers != null)
            handlers(this, EventArgs.Empty);
    }
}
