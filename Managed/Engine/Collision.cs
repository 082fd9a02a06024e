namespace VornaEngine
{
// What a collision message tells a script: the other side (its body and collider), how fast the
// two met and where they touch. Made by the physics components for each receiving side.
public class Collision
{
    internal Vector3 m_RelativeVelocity;
    internal Rigidbody m_Rigidbody;
    internal Collider m_Collider;
    internal ContactPoint[] m_Contacts;

    // The other side's velocity minus this side's.
    public Vector3 relativeVelocity
    {
        get {
            return m_RelativeVelocity;
        }
    }
    public Rigidbody rigidbody
    {
        get {
            return m_Rigidbody;
        }
    }
    public Collider collider
    {
        get {
            return m_Collider;
        }
    }
    public Transform transform
    {
        get {
            return rigidbody != null ? rigidbody.transform : collider.transform;
        }
    }
    public GameObject gameObject
    {
        get {
            return m_Rigidbody != null ? m_Rigidbody.gameObject : m_Collider.gameObject;
        }
    }
    public ContactPoint[] contacts
    {
        get {
            return m_Contacts;
        }
    }
}
}
