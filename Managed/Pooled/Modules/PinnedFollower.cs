using VornaEngine;

// Keeps its transform on a target's position, and on its facing when copyFacing.
public class PinnedFollower : MonoBehaviour
{
    public Transform target;
    public Transform body;
    public bool copyFacing;

    public virtual void Start()
    {
        body = transform;
    }

    public virtual void LateUpdate()
    {
        body.position = target.position;
        if (copyFacing)
            body.forward = target.forward;
    }
}
