using VornaEngine;

namespace CoroutineScripts
{
// Traces the 2D collision and trigger messages its game object receives, "<name> <message>
// <other's name>", and keeps the first Collision2D it was given.
public class Collision2DReceiver : MonoBehaviour
{
    public static Collision2D firstEnter;

    void OnCollisionEnter2D(Collision2D collision)
    {
        if (firstEnter == null)
            firstEnter = collision;
        Trace.Add(name + " enter2D " + collision.collider.gameObject.name);
    }
    void OnCollisionStay2D(Collision2D collision)
    {
        Trace.Add(name + " stay2D " + collision.collider.gameObject.name);
    }
    void OnCollisionExit2D(Collision2D collision)
    {
        Trace.Add(name + " exit2D " + collision.collider.gameObject.name);
    }
    void OnTriggerEnter2D(Collider2D other)
    {
        Trace.Add(name + " triggerEnter2D " + other.gameObject.name);
    }
}
}
