using VornaEngine;

// Walks with one stick; turns with a second stick or, without one, by tilting the device.
public class TiltStickWalker : MonoBehaviour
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
    public float pitchTiltHigh;
    public float pitchTiltLow;
    public float yawTiltMin;
    public Vector3 velocity;
    public bool jumpArmed;

    public TiltStickWalker()
    {
        aheadSpeed = 4f;
        reverseSpeed = 1f;
        strafeSpeed = 1f;
        jumpSpeed = 8f;
        airControl = 0.25f;
        turnSpeed = new Vector2(50f, 25f);
        pitchTiltHigh = 0.6f;
        pitchTiltLow = 0.4f;
        yawTiltMin = 0.1f;
        jumpArmed = true;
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
        if (lookStick != null)
            lookStick.Hide();
        enabled = false;
    }

    // The turn input from the device's tilt, before the turn speeds: pitch from the sideways
    // tilt while the device faces down and left, yaw from the forward tilt.
    public virtual Vector2 TiltTurn(Vector3 a)
    {
        Vector2 turn = Vector2.Zero;
        float ax = Mathf.Abs(a.x);
        if (a.z < 0f && a.x < 0f)
        {
            if (ax >= pitchTiltHigh)
                turn.y = (ax - pitchTiltHigh) / (1f - pitchTiltHigh);
            else if (ax <= pitchTiltLow)
                turn.y = -(pitchTiltLow - ax) / pitchTiltLow;
        }
        if (Mathf.Abs(a.y) >= yawTiltMin)
            turn.x = -(a.y - yawTiltMin) / (1f - yawTiltMin);
        return turn;
    }

    public virtual void Update()
    {
        Vector3 move =
            WalkerMotion.BodyRelative(body, moveStick.value, aheadSpeed, reverseSpeed, strafeSpeed);
        if (controller.isGrounded)
        {
            StickPad jumpStick = lookStick != null ? lookStick : moveStick;
            if (!jumpStick.IsHeld())
                jumpArmed = true;
            if (jumpArmed && jumpStick.taps >= 2)
            {
                velocity = WalkerMotion.JumpVelocity(controller, jumpSpeed);
                jumpArmed = false;
            }
        }
        else
            WalkerMotion.Airborne(ref move, ref velocity, airControl, false);
        WalkerMotion.Move(controller, move, ref velocity);

        if (!controller.isGrounded)
            return;
        Vector2 turn = lookStick != null ? lookStick.value : TiltTurn(Input.acceleration);
        float dt = Time.deltaTime;
        body.Rotate(0f, turn.x * turnSpeed.x * dt, 0f, Space.World);
        lookPivot.Rotate(-(turn.y * turnSpeed.y * dt), 0f, 0f);
    }
}
