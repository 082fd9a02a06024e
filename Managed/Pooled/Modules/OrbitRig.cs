using VornaEngine;

// Orbits a target at a distance, yawed and pitched by the look axes and zoomed by the zoom axis.
// Without a target it waits with its angles kept.
public class OrbitRig : MonoBehaviour
{
    // The look axes advance the angles by a fixed step per frame, not by the frame time.
    const float kLookStep = 0.02f;

    public Transform target;
    public float distance;
    public float yawSpeed;
    public float pitchSpeed;
    public int pitchMin;
    public int pitchMax;
    public int zoomStep;
    public float yaw;
    public float pitch;

    public OrbitRig()
    {
        distance = 10f;
        yawSpeed = 250f;
        pitchSpeed = 120f;
        pitchMin = -20;
        pitchMax = 80;
        zoomStep = 25;
    }

    public virtual void Start()
    {
        Vector3 e = transform.eulerAngles;
        yaw = e.y;
        pitch = e.x;
    }

    public virtual void LateUpdate()
    {
        if (!Object.Exists(target))
            return;
        yaw += Input.GetAxis(ModuleNames.LookHorizontalAxis) * yawSpeed * kLookStep;
        pitch -= Input.GetAxis(ModuleNames.LookVerticalAxis) * pitchSpeed * kLookStep;
        distance += -(Input.GetAxis(ModuleNames.ZoomAxis) * Time.deltaTime) * zoomStep * Mathf.Abs(distance);
        pitch = WrapClampAngle(pitch, pitchMin, pitchMax);
        Quaternion rotation = Quaternion.Euler(pitch, yaw, 0f);
        Vector3 position = rotation * new Vector3(0f, 0f, -distance) + target.position;
        Transform t = transform;
        t.rotation = rotation;
        t.position = position;
    }

    public static float WrapClampAngle(float angle, float min, float max)
    {
        if (angle < -360f)
            angle += 360f;
        if (angle > 360f)
            angle -= 360f;
        return Mathf.Clamp(angle, min, max);
    }
}
