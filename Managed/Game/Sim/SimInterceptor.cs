using AI;
using VornaEngine;

// An interceptor of the headless war: it homes on the flying object's current position from the
// nation that fired it, reaching it after one second of game time, and deals one hit there; a
// target gone before then ends it without effect.
public sealed class SimInterceptor
{
    const float kSpeed = 1.0f;
    const float kInterceptAt = 0.98f;

    readonly ISimGlobe m_Globe;
    readonly INation m_Nation;
    readonly IFlyingObject m_Target;
    float m_Progress;
    bool m_Done;

    public SimInterceptor(ISimGlobe globe, INation nation, IFlyingObject target)
    {
        m_Globe = globe;
        m_Nation = nation;
        m_Target = target;
    }

    public bool IsDone
    {
        get {
            return m_Done;
        }
    }
    public IFlyingObject Target
    {
        get {
            return m_Target;
        }
    }

    public void Step(float deltaTime)
    {
        if (m_Done)
            return;
        if (!m_Target.IsAlive)
        {
            m_Done = true;
            return;
        }
        m_Progress = Mathf.Clamp01(m_Progress + deltaTime * kSpeed);
        if (m_Progress < kInterceptAt)
            return;
        m_Done = true;
        m_Globe.LogFlight(m_Target, "hit by " + SimWorld.Tag(m_Nation));
        var missile = m_Target as SimMissile;
        if (missile != null)
            missile.TakeHit();
        var bomber = m_Target as SimBomber;
        if (bomber != null)
            bomber.TakeHit();
    }
}
