using VornaEngine;

// Destroys its game object after a delay through a named delayed call, first setting its
// children free when releaseChildren.
public class DelayedDetachDestroy : MonoBehaviour
{
    public float delay;
    public bool releaseChildren;

    public DelayedDetachDestroy()
    {
        delay = 1f;
    }

    public virtual void Start()
    {
        Invoke("Expire", delay);
    }

    public virtual void Expire()
    {
        if (releaseChildren)
            transform.DetachChildren();
        DestroyObject(gameObject);
    }
}
