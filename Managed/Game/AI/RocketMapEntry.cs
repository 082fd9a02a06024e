using VornaEngine;

namespace AI
{
// One rocket recorded in the rocket map: the rocket, who launched it at whom and where it was
// aimed, when it was recorded and whether its end was marked.
public sealed class RocketMapEntry
{
    readonly IFlyingObject m_Rocket;
    readonly INation m_Launcher;
    readonly INation m_Target;
    readonly Vector3 m_AimPoint;
    readonly float m_RecordedAt;

    // Recorded now, in game time.
    public RocketMapEntry(IFlyingObject rocket, INation launcher, INation target, Vector3 aimPoint)
    {
        m_Rocket = rocket;
        m_Launcher = launcher;
        m_Target = target;
        m_AimPoint = aimPoint;
        m_RecordedAt = Time.time;
    }

    public IFlyingObject Rocket
    {
        get {
            return m_Rocket;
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
    public Vector3 AimPoint
    {
        get {
            return m_AimPoint;
        }
    }
    public float RecordedAt
    {
        get {
            return m_RecordedAt;
        }
    }
    public bool Marked { get; set; }

    // The alliance the target belongs to now, or null (the same value under two names).
    public Alliance TargetAlliance
    {
        get {
            return m_Target != null ? m_Target.Owner : null;
        }
    }

    public Alliance TargetOwner
    {
        get {
            return TargetAlliance;
        }
    }
}
}
