using VornaEngine;

namespace CoroutineScripts
{
// Traces the trigger messages its game object receives: "<name> <message> <other's name>".
public class TriggerReceiver : MonoBehaviour
{
    void OnTriggerEnter(Collider other)
    {
        Trace.Add(name + " enter " + other.gameObject.name);
    }
    void OnTriggerExit(Collider other)
    {
        Trace.Add(name + " exit " + other.gameObject.name);
    }
}
}

namespace CoroutineScripts
{
// Traces the collision messages its game object receives and keeps the first Collision of each
// receiver by name.
public class CollisionReceiver : MonoBehaviour
{
    public static readonly System.Collections.Generic.Dictionary<string, Collision> firstEnter =
        new System.Collections.Generic.Dictionary<string, Collision>();

    void OnCollisionEnter(Collision collision)
    {
        if (!firstEnter.ContainsKey(name))
            firstEnter[name] = collision;
        Trace.Add(name + " enter " + collision.gameObject.name);
    }
    void OnCollisionExit(Collision collision)
    {
        Trace.Add(name + " exit " + collision.gameObject.name);
    }
}

// Traces the shapes its character controller touches and keeps the last hit.
public class ControllerHitReceiver : MonoBehaviour
{
    public static ControllerColliderHit last;

    void OnControllerColliderHit(ControllerColliderHit hit)
    {
        last = hit;
        Trace.Add(name + " hit " + hit.gameObject.name);
    }
}
}

namespace CoroutineScripts
{
// Traces the joint breaks its game object hears of.
public class JointBreakReceiver : MonoBehaviour
{
    public static float lastImpulse;

    void OnJointBreak(float impulse)
    {
        lastImpulse = impulse;
        Trace.Add(name + " broke");
    }
}
}
