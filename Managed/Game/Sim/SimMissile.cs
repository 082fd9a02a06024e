using System;
using AI;
using VornaEngine;

// A missile of the headless war, on the globe's flight curve: inside its launch frame (origin
// at the launching nation, forward straight at the aim point, up leaning away from the globe's
// centre) it rises on a sine arc of height 0.4·d + 5 while its depth eases in by a cosine, its
// speed jittered by ±10 % and its lift-off up to 0.3 s of real time after the launch. It warns
// the target's strategist once, 42 units before the aim point, and strikes at progress 0.98. A
// heavy missile takes five hits and strikes with the wider rings.
public sealed class SimMissile : IFlyingObject
{
    public const float ArrivalProgress = 0.98f;
    const float kPi = 3.1415927f;
    const float kWarnDistance = 42f;
    const float kWarnDistanceSq = 1764f;
    const float kArcPerUnit = 0.4f;
    const float kArcBase = 5f;
    const float kFullEaseHeight = 0.018181818f;
    const float kMaxLiftOffDelay = 0.3f;
    const int kHeavyHits = 5;

    readonly ISimGlobe m_Globe;
    readonly INation m_Launcher;
    readonly INation m_Target;
    readonly Alliance.Name m_LaunchingAlliance;
    readonly Vector3 m_TargetPoint;
    readonly GlobeFrame m_Frame;
    readonly Vector3 m_EndPoint;
    readonly float m_ArcHeight;
    readonly float m_Distance;
    readonly float m_Speed;
    readonly float m_LiftOffDelay;
    readonly bool m_Heavy;
    readonly int m_Id;
    float m_Progress;
    float m_Waited;
    float m_WarnAt;
    bool m_Flying;
    bool m_Alive = true;
    int m_HitsLeft;
    int m_MaxHits;
    int m_InterceptorsSent;
    bool m_Covered;
    Vector3 m_Position;

    public SimMissile(ISimGlobe globe, int id, INation launcher, INation target, Vector3 aimPoint,
                      float speed, bool heavy, GameRandom random)
    {
        m_Globe = globe;
        m_Id = id;
        m_Launcher = launcher;
        m_Target = target;
        m_LaunchingAlliance = launcher.AllianceName;
        m_Heavy = heavy;
        m_MaxHits = heavy ? kHeavyHits : 1;
        m_HitsLeft = m_MaxHits;
        m_Position = launcher.Position;
        m_Frame = LaunchFrame(launcher.Position, aimPoint);
        // Setting the target: the arc from the straight distance, the end on the frame's forward axis.
        m_TargetPoint = aimPoint;
        m_Distance = (m_Position - aimPoint).magnitude;
        m_ArcHeight = m_Distance * kArcPerUnit + kArcBase;
        m_EndPoint = new Vector3(0f, 0f, Vector3.Dot(aimPoint - m_Frame.Origin, m_Frame.Forward));
        m_WarnAt = 1f - Math.Min(kWarnDistance / m_Distance, 1f);
        m_Speed = speed * (random.Value * 0.2f + 0.9f);
        m_LiftOffDelay = random.Value * kMaxLiftOffDelay;
        m_Flying = m_LiftOffDelay <= 0f;
    }

    public int Id
    {
        get {
            return m_Id;
        }
    }
    public bool IsHeavy
    {
        get {
            return m_Heavy;
        }
    }
    public bool IsFlying
    {
        get {
            return m_Flying;
        }
    }
    public float Speed
    {
        get {
            return m_Speed;
        }
    }
    public float ArcHeight
    {
        get {
            return m_ArcHeight;
        }
    }
    public float WarnAt
    {
        get {
            return m_WarnAt;
        }
    }
    public Vector3 Position
    {
        get {
            return m_Position;
        }
    }
    public INation Launcher
    {
        get {
            return m_Launcher;
        }
    }
    public INation Target
    {
        get {
            return m_Target;
        }
    }
    public int HitsLeft
    {
        get {
            return m_HitsLeft;
        }
    }
    public int InterceptorsSent
    {
        get {
            return m_InterceptorsSent;
        }
    }

    public bool IsAlive
    {
        get {
            return m_Alive;
        }
    }
    public float Progress
    {
        get {
            return m_Progress;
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
            return true;
        }
    }
    public bool IsCovered
    {
        get {
            return m_Covered;
        }
    }

    public void CountInterceptor()
    {
        ++m_InterceptorsSent;
        if (m_InterceptorsSent >= m_MaxHits)
            m_Covered = true;
    }

    // The frame the launcher turns to look at the aim point with the globe's outward direction
    // as up, which makes the arc rise away from the globe.
    static GlobeFrame LaunchFrame(Vector3 origin, Vector3 aimPoint)
    {
        return GlobeFrame.LookingAt(origin, aimPoint, origin.normalized);
    }

    // The point of the flight curve at progress t, in the launch frame.
    public Vector3 CurvePoint(float t)
    {
        t = Mathf.Clamp01(t);
        float lz = m_EndPoint.z * t;
        float y = m_ArcHeight * Mathf.Sin(kPi * t);
        float eased = m_EndPoint.z * 0.5f * Mathf.Cos(kPi * t + kPi) + m_EndPoint.z * 0.5f;
        float c = Mathf.Clamp01(m_ArcHeight * kFullEaseHeight);
        return new Vector3(0f, y, lz + (eased - lz) * c);
    }

    // One frame: the flight step while flying (strike at 0.98, the warning once within 42 units),
    // then the lift-off wait, which counts real time.
    public void Step(float deltaTime, float timeScale)
    {
        if (!m_Alive)
            return;
        if (m_Flying)
        {
            m_Progress = Mathf.Clamp01(m_Progress + deltaTime * m_Speed);
            Vector3 local = CurvePoint(m_Progress);
            m_Position = m_Frame.Offset(local.x, local.y, local.z);
            if (m_Progress >= ArrivalProgress)
            {
                m_Flying = false;
                Impact(m_Position, true);
            }
            if (m_Alive && m_Progress >= m_WarnAt &&
                (m_Position - m_TargetPoint).sqrMagnitude <= kWarnDistanceSq)
            {
                m_WarnAt = float.PositiveInfinity;
                Alliance owner = m_Target != null ? m_Target.Owner : null;
                var strategist = owner != null ? owner.Strategist as AIStrategist : null;
                if (strategist != null)
                {
                    m_Globe.LogFlight(this, "warns " + SimWorld.Tag(m_Target));
                    strategist.OnIncoming(m_Target, this);
                }
            }
            return;
        }
        if (m_Waited < m_LiftOffDelay)
        {
            m_Waited += deltaTime / timeScale;
            if (!(m_Waited < m_LiftOffDelay))
                m_Flying = true;
        }
    }

    // The strike: the damage rings (a heavy missile's own, then a missile's), then removal and
    // the rocket map's report.
    void Impact(Vector3 point, bool reportHit)
    {
        if (m_Heavy)
            SimImpact.Strike(m_Globe, SimImpact.Heavy, point, this);
        SimImpact.Strike(m_Globe, SimImpact.Missile, point, this);
        Remove();
        RocketMap.Instance.RemoveRocketAndMark(this, reportHit);
    }

    // One hit point less; at none the missile is removed. A heavy missile sheds a part per hit.
    public void TakeHit()
    {
        if (!m_Alive)
            return;
        --m_HitsLeft;
        m_Globe.LogFlight(this, m_HitsLeft <= 0 ? "shot down" : "hit, " + m_HitsLeft + " left");
        if (m_HitsLeft <= 0)
            Remove();
    }

    // Ends the missile; every removal takes it out of the rocket map's flying list.
    public void Remove()
    {
        if (!m_Alive)
            return;
        m_Alive = false;
        m_Flying = false;
        RocketMap.Instance.RemoveRocket(this);
    }
}
