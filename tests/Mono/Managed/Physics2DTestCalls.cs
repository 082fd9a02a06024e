using System.Runtime.CompilerServices;

namespace VornaEngine.Tests
{
// What the test process sets up natively for the 2D physics tests, as the player would.
public static class Physics2DTestCalls
{
    // 2D settings in their slot and a time manager with fixed steps of 0.02 s.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void StartPhysics2D();

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void StopPhysics2D();

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void Step(int count);

    // The body's linear velocity, read natively.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern float VelocityX(Rigidbody2D body);

    // How many fixtures the collider has in the world.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern int FixtureCount(Collider2D collider);

    // A new 2D material with the friction.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern PhysicsMaterial2D MakeMaterial2D(float friction);

    // The friction of the collider's first fixture, -1 without one.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern float FixtureFriction(Collider2D collider);

    // Whether the joint has its joint in the world.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern bool HasJoint(Joint2D joint);
}
}
