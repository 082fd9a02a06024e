using VornaEngine;

// An effect that faces the globe (when orient is set) and removes itself after its lifetime.
public class TimedGlobeEffect : MonoBehaviour
{
    // Seconds.
    public float lifetime = 10f;
    public bool orient;

    void Start()
    {
        if (orient)
            GlobeFacing.Face(transform);
        Destroy(gameObject, lifetime);
    }
}
