using VornaEngine;

// Keeps a transform's local rotation about one axis between two angles relative to where it
// started, snapping back to the nearer limit.
public class AxisAngleLimiter : MonoBehaviour
{
    public Transform body;
    public LimitAxis axis;
    public float minAngle;
    public float maxAngle;
    public Vector3 axisVector;
    public Quaternion minRotation;
    public Quaternion maxRotation;
    public float span;

    public virtual void Start()
    {
        body = transform;
        switch (axis)
        {
        case LimitAxis.AxisX:
            axisVector = new Vector3(1f, 0f, 0f);
            break;
        case LimitAxis.AxisY:
            axisVector = new Vector3(0f, 1f, 0f);
            break;
        case LimitAxis.AxisZ:
            axisVector = new Vector3(0f, 0f, 1f);
            break;
        }
        Quaternion start = Quaternion.AngleAxis(body.localRotation.eulerAngles[(int)axis], axisVector);
        minRotation = start * Quaternion.AngleAxis(minAngle, axisVector);
        maxRotation = start * Quaternion.AngleAxis(maxAngle, axisVector);
        span = maxAngle - minAngle;
    }

    public virtual void Update()
    {
        Vector3 e = body.localRotation.eulerAngles;
        Quaternion current = Quaternion.AngleAxis(e[(int)axis], axisVector);
        float a = Quaternion.Angle(current, minRotation);
        float b = Quaternion.Angle(current, maxRotation);
        if (a <= span && b <= span)
            return;
        e[(int)axis] = (b < a ? maxRotation : minRotation).eulerAngles[(int)axis];
        body.localEulerAngles = e;
    }
}
