namespace VornaEngine
{
// What a 2D collision message tells a script: the other side's body and collider, where they
// touch and this side's velocity relative to the other.
public class Collision2D
{
    internal Rigidbody2D m_Rigidbody;
    internal Collider2D m_Collider;
    internal ContactPoint2D[] m_Contacts;
    internal Vector2 m_RelativeVelocity;

    public Rigidbody2D rigidbody
    {
        get {
            return m_Rigidbody;
        }
    }
    public Collider2D collider
    {
        get {
            return m_Collider;
        }
    }
    public ContactPoint2D[] contacts
    {
        get {
            return m_Contacts;
        }
    }
    public Vector2 relativeVelocity
    {
        get {
            return m_RelativeVelocity;
        }
    }
    public GameObject gameObject
    {
        get {
            return m_Rigidbody != null ? m_Rigidbody.gameObject : m_Collider.gameObject;
        }
    }
}
}
