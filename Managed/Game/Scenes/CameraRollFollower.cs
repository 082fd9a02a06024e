using Orvo;
using VornaEngine;

// Keeps only the main camera's roll: its euler angles are (0, 0, the camera's z angle).
public class CameraRollFollower : OrvoGameObject
{
    public Transform cameraTransform;

    public void Start()
    {
        Camera main = Camera.main;
        if (main != null)
            cameraTransform = main.transform;
    }

    public void Update()
    {
        if (cameraTransform == null)
            return;
        Transform t = cachedTransform != null ? cachedTransform : transform;
        t.eulerAngles = new Vector3(0f, 0f, cameraTransform.eulerAngles.z);
    }
}
