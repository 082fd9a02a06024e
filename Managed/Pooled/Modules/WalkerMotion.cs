using VornaEngine;

// The frame step the character walkers share: start at the spawn point, and the carried
// velocity, gravity and move of the controller.
public static class WalkerMotion
{
    public static void PlaceAtSpawnPoint(Transform body)
    {
        GameObject spawn = GameObject.Find(ModuleNames.SpawnPoint);
        if (spawn != null)
            body.position = spawn.transform.position;
    }

    // The carried velocity with its y set to the jump speed.
    public static Vector3 JumpVelocity(CharacterController controller, float jumpSpeed)
    {
        Vector3 v = controller.velocity;
        v.y = jumpSpeed;
        return v;
    }

    // Airborne: the carried velocity falls and the horizontal walk shrinks by the air control
    // (x only when laneOnly).
    public static void Airborne(ref Vector3 move, ref Vector3 velocity, float airControl, bool laneOnly)
    {
        velocity.y += Physics.gravity.y * Time.deltaTime;
        move.x *= airControl;
        if (!laneOnly)
            move.z *= airControl;
    }

    // Adds the carried velocity and gravity (a constant velocity that keeps the controller
    // pressed to the ground), moves, and clears the carried velocity on landing.
    public static void Move(CharacterController controller, Vector3 move, ref Vector3 velocity)
    {
        move += velocity;
        move += Physics.gravity;
        move *= Time.deltaTime;
        controller.Move(move);
        if (controller.isGrounded)
            velocity = Vector3.Zero;
    }

    // The body's direction of (x, 0, y) kept level and normalised, at the speed of the stick's
    // dominant axis: ahead or reverse along y, strafe along x (ties strafe).
    public static Vector3 BodyRelative(Transform body, Vector2 stick, float aheadSpeed, float reverseSpeed,
                                       float strafeSpeed)
    {
        Vector3 move = body.TransformDirection(stick.x, 0f, stick.y);
        move.y = 0f;
        move = move.normalized;
        float ax = Mathf.Abs(stick.x);
        float ay = Mathf.Abs(stick.y);
        if (ay > ax)
            return move * ((stick.y > 0f ? aheadSpeed : reverseSpeed) * ay);
        return move * (strafeSpeed * ax);
    }
}
