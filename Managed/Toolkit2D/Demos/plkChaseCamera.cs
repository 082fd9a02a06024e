using VornaEngine;

// Follows a target and zooms out as the target gets faster.
public class plkChaseCamera : MonoBehaviour
{
    public plkCamera toolkitCamera;
    public Transform target;
    public float followSpeed = 1f;
    public float zoomStartSpeed = 20f;
    public float zoomEndSpeed = 40f;
    public float farZoom = 0.6f;

    void Awake()
    {
        toolkitCamera = GetComponent<plkCamera>();
    }

    void Update()
    {
        FollowTarget();
    }

    public void FollowTarget()
    {
        if (target == null)
            return;
        float dt = Time.deltaTime;
        Vector3 here = transform.position;
        Vector3 there = target.position;
        Vector3 step = Vector3.StepTowards(here, new Vector3(there.x, there.y, here.z), followSpeed * dt);
        transform.position = new Vector3(step.x, step.y, here.z);

        Rigidbody body = target.GetComponent<Rigidbody>();
        if (body == null || toolkitCamera == null)
            return;
        double speed = body.velocity.magnitude;
        float t = Mathf.Clamp01((float)((speed - zoomStartSpeed) / ((double)zoomEndSpeed - zoomStartSpeed)));
        float wanted = Mathf.Lerp(1f, farZoom, t);
        toolkitCamera.zoom = Mathf.Max(0.01f, Mathf.StepTowards(toolkitCamera.zoom, wanted, 0.2f * dt));
    }
}
