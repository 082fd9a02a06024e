using VornaEngine;

// Keeps looking at its target, with the up its object had at start.
public class LookAtTarget : MonoBehaviour
{
    public Transform target;
    public Vector3 upAxis;

    void Start()
    {
        upAxis = transform.up;
    }

    void Update()
    {
        if (target != null)
            transform.LookAt(target.position, upAxis);
    }
}
