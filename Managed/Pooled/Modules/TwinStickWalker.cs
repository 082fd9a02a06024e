using VornaEngine;

// Walks with one stick relative to a reference transform, looks with the other; a double tap on
// the look stick jumps, once per press.
public class TwinStickWalker : MonoBehaviour
{
    public StickPad moveStick;
    public StickPad lookStick;
    public Transform lookPivot;
    public Transform moveFrame;
    public Transform body;
    public CharacterController controller;
    public float walkSpeed;
    public float jumpSpeed;
    public float airControl;
    public Vector2 turnSpeed;
    public Vector3 velocity;
    public bool jumpArmed;

    public TwinStickWalker()
    {
        walkSpeed = 5f;
        jumpSpeed = 8f;
        airControl = 0.25f;
        turnSpeed = new Vector2(50f, 25f);
        jumpArmed = true;
    }

    public virtual void Start()
    {
        body = (Transform)GetComponent(typeof(Transform));
        controller = GetComponent<CharacterController>();
        WalkerMotion.PlaceAtSpawnPoint(body);
    }

    public virtual void FaceMotion()
    {
        Vector3 horizontal = controller.velocity;
        horizontal.y = 0f;
        if (horizontal.magnitude > 0.1f)
            body.forward = horizontal.normalized;
    }

    public virtual void EndPlay()
    {
        moveStick.Hide();
        lookStick.Hide();
        enabled = false;
    }

    public virtual void Update()
    {
        Vector2 stick = moveStick.value;
        Vector3 move = moveFrame.TransformDirection(stick.x, 0f, stick.y);
        move.y = 0f;
        move = move.normalized * (walkSpeed * Mathf.Max(Mathf.Abs(stick.x), Mathf.Abs(stick.y)));

        if (controller.isGrounded)
        {
            if (!lookStick.IsHeld())
                jumpArmed = true;
            if (jumpArmed && lookStick.taps == 2)
            {
                velocity = WalkerMotion.JumpVelocity(controller, jumpSpeed);
                jumpArmed = false;
            }
        }
        else
            WalkerMotion.Airborne(ref move, ref velocity, airControl, false);
        WalkerMotion.Move(controller, move, ref velocity);

        FaceMotion();
        float dt = Time.deltaTime;
        Vector2 look = lookStick.value;
        lookPivot.Rotate(0f, look.x * turnSpeed.x * dt, 0f, Space.World);
        lookPivot.Rotate(look.y * turnSpeed.y * dt, 0f, 0f);
    }
}
