using VornaEngine;

namespace Gestures.Demos
{
// Keeps the object facing a camera: its forward axis points back at it, its up axis is the
// camera's.
public class FaceCameraBillboard : MonoBehaviour
{
    public Camera cameraToFace;

    void Update()
    {
        if (cameraToFace == null)
            return;
        Quaternion q = cameraToFace.transform.rotation;
        transform.LookAt(transform.position + q * new Vector3(0f, 0f, -1f), q * Vector3.Up);
    }
}
}
