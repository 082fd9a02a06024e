using VornaEngine;

namespace Gestures
{
// Turns the object it sits on with two-finger twists about a world, object or camera axis.
public class TBTwistRotate : MonoBehaviour
{
    public enum Axis
    {
        WorldX = 0,
        WorldY = 1,
        WorldZ = 2,
        ObjectX = 3,
        ObjectY = 4,
        ObjectZ = 5,
        CameraX = 6,
        CameraY = 7,
        CameraZ = 8,
    }

    public const string UnknownAxis = "TBTwistRotate: no rotation axis ";

    public Camera referenceCamera;
    public float sensitivity = 1f;
    public Axis rotationAxis = Axis.WorldY;

    void Start()
    {
        if (referenceCamera == null)
            referenceCamera = Camera.main;
    }

    public Vector3 GetRotationAxis()
    {
        switch (rotationAxis)
        {
        case Axis.WorldX:
            return Vector3.Right;
        case Axis.WorldY:
            return Vector3.Up;
        case Axis.WorldZ:
            return Vector3.Forward;
        case Axis.ObjectX:
            return transform.right;
        case Axis.ObjectY:
            return transform.up;
        case Axis.ObjectZ:
            return transform.forward;
        case Axis.CameraX:
            return referenceCamera != null ? referenceCamera.transform.right : Vector3.Right;
        case Axis.CameraY:
            return referenceCamera != null ? referenceCamera.transform.up : Vector3.Up;
        case Axis.CameraZ:
            return referenceCamera != null ? referenceCamera.transform.forward : Vector3.Forward;
        default:
            Debug.LogWarning(UnknownAxis + rotationAxis);
            return Vector3.Forward;
        }
    }

    void OnTwist(TwistGesture gesture)
    {
        transform.rotation =
            Quaternion.AngleAxis(sensitivity * gesture.RotationDelta, GetRotationAxis()) * transform.rotation;
    }
}
}
