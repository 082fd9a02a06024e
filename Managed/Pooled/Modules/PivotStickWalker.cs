using VornaEngine;

// Walks with one stick and turns with the other; the camera pivot slides a little against the
// walking direction (and back while airborne). A double tap on the look stick jumps on every
// grounded frame while the tap count stays 2.
public class PivotStickWalker : MonoBehaviour
{
    public StickPad moveStick;
    public StickPad lookStick;
    public Transform lookPivot;
    public Transform body;
    public CharacterController controller;
    public float aheadSpeed;
    public float reverseSpeed;
    public float strafeSpeed;
    public float jumpSpeed;
    public float airControl;
    public Vector2 turnSpeed;
    public Vector3 pivotVelocity;
    public Vector3 velocity;

    public PivotStickWalker()
    {
        aheadSpeed = 4f;
        reverseSpeed = 1f;
        strafeSpeed = 1f;
        jumpSpeed = 8f;
        airControl = 0.25f;
        turnSpeed = new Vector2(50f, 25f);
    }

    public virtual void Start()
    {
        body = (Transform)GetComponent(typeof(Transform));
        controller = GetComponent<CharacterController>();
        WalkerMotion.PlaceAtSpawnPoint(body);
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
        Vector3 move = WalkerMotion.BodyRelative(body, stick, aheadSpeed, reverseSpeed, strafeSpeed);
        float pivotX = 0f;
        float pivotZ = 0f;
        if (Mathf.Abs(stick.y) > Mathf.Abs(stick.x))
        {
            if (stick.y <= 0f)
                pivotZ = stick.y * 0.75f;
        }
        else
            pivotX = -stick.x * 0.5f;

        if (controller.isGrounded)
        {
            if (lookStick.taps == 2)
                velocity = WalkerMotion.JumpVelocity(controller, jumpSpeed);
        }
        else
        {
            WalkerMotion.Airborne(ref move, ref velocity, airControl, false);
            pivotZ = -jumpSpeed * 0.25f;
        }
        WalkerMotion.Move(controller, move, ref velocity);

        Vector3 local = lookPivot.localPosition;
        local.x = Mathf.DampTowards(local.x, pivotX, ref pivotVelocity.x, 0.3f);
        local.z = Mathf.DampTowards(local.z, pivotZ, ref pivotVelocity.z, 0.5f);
        lookPivot.localPosition = local;

        if (!controller.isGrounded)
            return;
        float dt = Time.deltaTime;
        Vector2 turn = lookStick.value;
        body.Rotate(0f, turn.x * turnSpeed.x * dt, 0f, Space.World);
        lookPivot.Rotate(turn.y * turnSpeed.y * dt, 0f, 0f);
    }
}
