using VornaEngine;

// Bounces about its parent's origin inside a box of half extents, per axis.
public class BoxBouncer : MonoBehaviour
{
    public float velocityX;
    public float velocityY;
    public float velocityZ;
    public float variation;
    public float halfExtentX;
    public float halfExtentY;
    public float halfExtentZ;

    public BoxBouncer()
    {
        velocityX = 1f;
        velocityY = 1.5f;
        velocityZ = 2f;
        halfExtentX = 0.3f;
        halfExtentY = 0.3f;
        halfExtentZ = 0.3f;
    }

    public virtual void Start()
    {
        transform.localPosition = Vector3.Zero;
        velocityX += Random.Range(-1, 1) * variation;
        velocityY += Random.Range(-1, 1) * variation;
        velocityZ += Random.Range(-1, 1) * variation;
    }

    public virtual void Update()
    {
        Transform t = transform;
        t.Translate(new Vector3(velocityX, velocityY, velocityZ) * Time.deltaTime);
        velocityX = Bounce(t.localPosition.x, halfExtentX, velocityX);
        velocityY = Bounce(t.localPosition.y, halfExtentY, velocityY);
        velocityZ = Bounce(t.localPosition.z, halfExtentZ, velocityZ);
    }

    static float Bounce(float coordinate, float halfExtent, float velocity)
    {
        if (coordinate > halfExtent)
            return -Mathf.Abs(velocity);
        if (coordinate < -halfExtent)
            return Mathf.Abs(velocity);
        return velocity;
    }
}
