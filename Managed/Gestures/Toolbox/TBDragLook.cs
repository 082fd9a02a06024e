using VornaEngine;

namespace Gestures
{
// Turns the camera it sits on in place while a finger drags (with acceleration, deceleration, a
// pitch clamp and optionally reversed controls); otherwise turns it smoothly toward an ideal
// rotation that scripts set or aim at a point. Once a drag has taken control, the view keeps its
// orientation after the finger lifts until a script gives it an ideal rotation again.
public class TBDragLook : MonoBehaviour
{
    public bool allowUserInput = true;
    public float sensitivity = 8f;
    public float dragAcceleration = 40f;
    public float dragDeceleration = 10f;
    public bool reverseControls;
    public float minPitchAngle = -60f;
    public float maxPitchAngle = 60f;
    public float idealRotationSmoothingSpeed = 7f;

    Transform cachedTransform;
    DragGesture dragGesture;
    Vector2 angularVelocity;
    Quaternion idealRotation;
    bool userControlled;

    public bool Dragging
    {
        get {
            return dragGesture != null;
        }
    }
    public Vector2 AngularVelocity
    {
        get {
            return angularVelocity;
        }
    }
    public bool UserControlled
    {
        get {
            return userControlled;
        }
    }

    public Quaternion IdealRotation
    {
        get {
            return idealRotation;
        }
        set {
            idealRotation = value;
            userControlled = false;
        }
    }

    public void LookAt(Vector3 point)
    {
        idealRotation = Quaternion.LookRotation(point - cachedTransform.position);
        userControlled = false;
    }

    void Awake()
    {
        cachedTransform = transform;
    }

    void Start()
    {
        idealRotation = cachedTransform.rotation;
        userControlled = false;
        TBRequirement.Require<DragRecognizer>(this);
    }

    void OnDrag(DragGesture gesture)
    {
        dragGesture = gesture.Phase == GesturePhase.Ended ? null : gesture;
    }

    static float WrapPitch(float degrees)
    {
        return degrees > 180f ? degrees - 360f : degrees;
    }

    void Update()
    {
        if (Dragging && allowUserInput)
            userControlled = true;
        if (userControlled)
        {
            Vector3 angles = cachedTransform.localEulerAngles;
            Vector2 targetVelocity = Vector2.Zero;
            float rate = dragDeceleration;
            if (Dragging)
            {
                targetVelocity = dragGesture.Movement * sensitivity;
                rate = dragAcceleration;
            }
            angularVelocity = Vector2.Lerp(angularVelocity, targetVelocity, Time.deltaTime * rate);
            Vector2 move = Time.deltaTime * angularVelocity;
            if (reverseControls)
                move = -move;
            angles.x = Mathf.Clamp(WrapPitch(angles.x + move.y), minPitchAngle, maxPitchAngle);
            angles.y -= move.x;
            cachedTransform.localEulerAngles = angles;
        }
        else if (idealRotationSmoothingSpeed > 0f)
        {
            cachedTransform.rotation = Quaternion.Slerp(cachedTransform.rotation, idealRotation,
                                                        Time.deltaTime * idealRotationSmoothingSpeed);
        }
        else
        {
            cachedTransform.rotation = idealRotation;
        }
    }
}
}
