using VornaEngine;

// Slides a camera along its own forward axis to the wanted zoom offset, but jumps in front of
// anything between the origin (the character) and that spot, easing back once it is gone.
public class ObstacleAwareDolly : MonoBehaviour
{
    // Every layer but 2 (ignore ray casts) and 8.
    public const int ObstacleMask = -261;

    public Transform origin;
    public Transform body;
    public float zoom;
    public float zoomMin;
    public float zoomMax;
    public float seekTime;
    public bool easeForward;
    public Vector3 restLocal;
    public float currentZoom;
    public float targetZoom;
    public float zoomVelocity;

    public ObstacleAwareDolly()
    {
        zoomMin = -5f;
        zoomMax = 5f;
        seekTime = 1f;
    }

    public virtual void Start()
    {
        body = transform;
        restLocal = body.localPosition;
        currentZoom = zoom;
    }

    public virtual void LateUpdate()
    {
        zoom = Mathf.Clamp(zoom, zoomMin, zoomMax);
        Transform parent = body.parent;
        Vector3 wanted =
            parent.TransformPoint(restLocal + parent.InverseTransformDirection(body.forward * zoom));
        RaycastHit hit;
        if (Physics.Linecast(origin.position, wanted, out hit, ObstacleMask))
            targetZoom = (hit.point + body.TransformDirection(0f, 0f, 1f) - parent.TransformPoint(restLocal))
                             .magnitude;
        else
            targetZoom = zoom;
        targetZoom = Mathf.Clamp(targetZoom, zoomMin, zoomMax);
        if (!easeForward && targetZoom - currentZoom > 0f)
            currentZoom = targetZoom;
        else
            currentZoom = Mathf.DampTowards(currentZoom, targetZoom, ref zoomVelocity, seekTime);
        body.localPosition = restLocal + parent.InverseTransformDirection(body.forward * currentZoom);
    }
}
