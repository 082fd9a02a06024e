using AI;
using VornaEngine;

// The bomber super weapon of the headless war: it flies at 10 units a second from its home
// nation to the target, strikes the target nation with the bomber's rings, flies home and lands,
// which tells its weapon control that the weapon is back. One hit brings it down (the control
// hears of that too).
public sealed class SimBomber : IFlyingObject
{
    const float kSpeed = 10f;

    readonly ISimGlobe m_Globe;
    readonly int m_Id;
    readonly SimWeaponControl m_Control;
    readonly INation m_Target;
    readonly Vector3 m_Home;
    readonly Vector3 m_TargetPoint;
    readonly float m_LegSeconds;
    readonly Alliance.Name m_LaunchingAlliance;
    float m_Elapsed;
    bool m_Struck;
    bool m_Alive = true;
    int m_InterceptorsSent;

    public SimBomber(ISimGlobe globe, int id, SimWeaponControl control, INation home, INation target,
                     Vector3 targetPoint)
    {
        m_Globe = globe;
        m_Id = id;
        m_Control = control;
        m_Target = target;
        m_Home = home.Position;
        m_TargetPoint = targetPoint;
        m_LaunchingAlliance = home.AllianceName;
        m_LegSeconds = (targetPoint - m_Home).magnitude / kSpeed;
    }

    public int Id
    {
        get {
            return m_Id;
        }
    }
    public bool IsAlive
    {
        get {
            return m_Alive;
        }
    }
    // The way out and back, 0 to 1.
    public float Progress
    {
        get {
            return m_LegSeconds > 0f? Mathf.Clamp01(m_Elapsed / (2f * m_LegSeconds)) : 1f;
        }
    }
    public Vector3 TargetPoint
    {
        get {
            return m_TargetPoint;
        }
    }
    public Alliance.Name LaunchingAlliance
    {
        get {
            return m_LaunchingAlliance;
        }
    }
    public bool IsMissile
    {
        get {
            return false;
        }
    }
    public bool IsCovered
    {
        get {
            return m_InterceptorsSent >= 1;
        }
    }

    public void CountInterceptor()
    {
        ++m_InterceptorsSent;
    }

    public void Step(float deltaTime)
    {
        if (!m_Alive)
            return;
        m_Elapsed += deltaTime;
        if (!m_Struck && m_Elapsed >= m_LegSeconds)
        {
            m_Struck = true;
            Vector3 origin = m_Target != null ? m_Target.Position : m_TargetPoint;
            SimImpact.Strike(m_Globe, SimImpact.Bomber, origin, this);
        }
        if (m_Elapsed >= 2f * m_LegSeconds)
        {
            m_Alive = false;
            m_Globe.LogFlight(this, "landed");
            if (m_Control != null)
                m_Control.OnBomberBack();
        }
    }

    public void TakeHit()
    {
        if (!m_Alive)
            return;
        m_Alive = false;
        m_Globe.LogFlight(this, "shot down");
        if (m_Control != null)
            m_Control.OnBomberBack();
    }

    public void Remove()
    {
        m_Alive = false;
    }
}
