namespace VornaEngine
{
// A collider a 2D query found.
public struct RaycastHit2D
{
    internal Vector2 m_Centroid;
    internal Vector2 m_Point;
    internal Vector2 m_Normal;
    internal float m_Distance;
    internal float m_Fraction;
    internal Collider2D m_Collider;

    public Vector2 point
    {
        get {
            return m_Point;
        }
    }
    public Vector2 normal
    {
        get {
            return m_Normal;
        }
    }
    public float distance
    {
        get {
            return m_Distance;
        }
    }
    public float fraction
    {
        get {
            return m_Fraction;
        }
    }
    public Collider2D collider
    {
        get {
            return m_Collider;
        }
    }
    // The body that carries the collider, or null for one fixed in the world.
    public Rigidbody2D rigidbody
    {
        get {
            return m_Collider != null ? m_Collider.attachedRigidbody : null;
        }
    }
}
}
