using VornaEngine;

// Walks left and right along the world x axis; pressing the jump stick jumps, once per press.
public class LaneWalker : MonoBehaviour
{
    public StickPad moveStick;
    public StickPad jumpStick;
    public Transform body;
    public CharacterController controller;
    public float aheadSpeed;
    public float reverseSpeed;
    public float jumpSpeed;
    public float airControl;
    public Vector3 velocity;
    public bool jumpArmed;

    public LaneWalker()
    {
        aheadSpeed = 4f;
        reverseSpeed = 4f;
        jumpSpeed = 16f;
        airControl = 0.25f;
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
        jumpStick.Hide();
        enabled = false;
    }

    public virtual void Update()
    {
        float x = moveStick.value.x;
        Vector3 move = new Vector3(1f, 0f, 0f) * ((x > 0f ? aheadSpeed : reverseSpeed) * x);
        if (controller.isGrounded)
        {
            if (!jumpStick.IsHeld())
                jumpArmed = true;
            if (jumpArmed && jumpStick.IsHeld())
            {
                velocity = WalkerMotion.JumpVelocity(controller, jumpSpeed);
                jumpArmed = false;
            }
        }
        else
            WalkerMotion.Airborne(ref move, ref velocity, airControl, true);
        WalkerMotion.Move(controller, move, ref velocity);
    }
}
