using VornaEngine;

// Follows a target smoothly in x and y; z never changes.
public class PlanarDampFollower : MonoBehaviour
{
    public Transform target;
    public Transform body;
    public float smoothTime;
    public Vector2 followVelocity;

    public PlanarDampFollower()
    {
        smoothTime = 0.3f;
    }

    public virtual void Start()
    {
        body = transform;
    }

    public virtual void LateUpdate()
    {
        Vector3 p = body.position;
        p.x = Mathf.DampTowards(p.x, target.position.x, ref followVelocity.x, smoothTime);
        body.position = p;
        p = body.position;
        p.y = Mathf.DampTowards(p.y, target.position.y, ref followVelocity.y, smoothTime);
        body.position = p;
    }
}
