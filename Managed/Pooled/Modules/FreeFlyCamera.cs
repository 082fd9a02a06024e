using VornaEngine;

// Looks with the look axes and flies with the move axes, by fixed amounts per frame.
public class FreeFlyCamera : MonoBehaviour
{
    public float lookSpeed;
    public float moveSpeed;
    public float yaw;
    public float pitch;

    public FreeFlyCamera()
    {
        lookSpeed = 15f;
        moveSpeed = 15f;
    }

    public virtual void Update()
    {
        yaw += Input.GetAxis(ModuleNames.LookHorizontalAxis) * lookSpeed;
        pitch += Input.GetAxis(ModuleNames.LookVerticalAxis) * lookSpeed;
        pitch = Mathf.Clamp(pitch, -90f, 90f);
        Transform t = transform;
        t.localRotation = Quaternion.AngleAxis(yaw, new Vector3(0f, 1f, 0f));
        t.localRotation = t.localRotation * Quaternion.AngleAxis(pitch, new Vector3(-1f, 0f, 0f));
        t.position += t.forward * (moveSpeed * Input.GetAxis(ModuleNames.ForwardAxis));
        t.position += t.right * (moveSpeed * Input.GetAxis(ModuleNames.SidewaysAxis));
    }
}
