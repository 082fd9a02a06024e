using VornaEngine;

// A ball rolled by tilting the device: the tilt pushes its rigid body, and it spins by the way it
// travelled. Both steps run in the physics step, the spin after the push.
public class TiltRoller : MonoBehaviour
{
    const float kTwoPi = 6.2831855f;

    public Vector3 push;
    public float pushScale;
    public float circumference;
    public Vector3 lastPosition;

    public virtual void Start()
    {
        circumference = kTwoPi * collider.bounds.extents.x;
        lastPosition = transform.position;
    }

    public virtual void FixedUpdate()
    {
        Vector3 a = Input.acceleration;
        push.x = -a.y;
        push.z = a.x;
        rigidbody.AddForce(push * pushScale * Time.deltaTime);
        Spin();
    }

    public virtual void Spin()
    {
        Transform t = transform;
        Vector3 position = t.position;
        Vector3 d = position - lastPosition;
        t.Rotate(new Vector3(d.z, 0f, -d.x) / circumference * 360f, Space.World);
        lastPosition = position;
    }
}
