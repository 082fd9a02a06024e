using VornaEngine;

// Destroys its game object lifetime seconds after it starts.
public class LifetimeDestroy : MonoBehaviour
{
    public float lifetime;

    public LifetimeDestroy()
    {
        lifetime = 5f;
    }

    public virtual void Start()
    {
        Destroy(gameObject, lifetime);
    }
}
