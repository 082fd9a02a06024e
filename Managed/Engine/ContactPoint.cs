namespace VornaEngine
{
// One point where two colliders touch, with the normal pointing at this side.
public struct ContactPoint
{
    internal Vector3 m_Point;
    internal Vector3 m_Normal;
    internal Collider m_ThisCollider;
    internal Collider m_OtherCollider;

    public Vector3 point
    {
        get {
            return m_Point;
        }
    }
    public Vector3 normal
    {
        get {
            return m_Normal;
        }
    }
    public Collider thisCollider
    {
        get {
            return m_ThisCollider;
        }
    }
    public Collider otherCollider
    {
        get {
            return m_OtherCollider;
        }
    }
}
}
