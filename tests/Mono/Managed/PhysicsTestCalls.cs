using System.Runtime.CompilerServices;

namespace VornaEngine.Tests
{
// What the test process sets up natively for the physics tests, as the player would.
public static class PhysicsTestCalls
{
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void StartPhysics();

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void StopPhysics();

    // Fixed steps of 0.02 s.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void Step(int count);

    // A mesh collider over a globe of radius 5 textured by longitude and latitude.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern GameObject MakeGlobe(ref Vector3 position);

    // Ties the game object's rigid body to the world with a fixed joint that breaks above the force.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void AddFixedJoint(GameObject gameObject, float breakForce);

    // Whether the game object still has a joint component.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern bool HasJoint(GameObject gameObject);
}
}
