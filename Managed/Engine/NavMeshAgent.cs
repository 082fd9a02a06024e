using System.Runtime.CompilerServices;

namespace VornaEngine
{
// Moves its game object over the level's navigation mesh as a member of the crowd.
public sealed class NavMeshAgent : Behaviour
{
    // Sends the agent towards the point of the mesh nearest the target; false when the agent is
    // not on a mesh or no mesh lies near the target.
    public bool SetDestination(Vector3 target)
    {
        return INTERNAL_CALL_SetDestination(this, ref target);
    }

    // The destination as placed on the mesh.
    public Vector3 destination
    {
        get {
            Vector3 value;
            INTERNAL_get_destination(out value);
            return value;
        }
    }

    // Along the path still ahead; infinity while it cannot be measured.
    public extern float remainingDistance
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }

    public extern float speed
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    public extern float stoppingDistance
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    // Height of the transform's origin above the agent's place on the mesh.
    public extern float baseOffset
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    // Whether the agent moves its transform; turned back on, the agent jumps to the transform.
    public extern bool updatePosition
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    private static extern bool INTERNAL_CALL_SetDestination(NavMeshAgent self, ref Vector3 target);

    [MethodImpl(MethodImplOptions.InternalCall)]
    private extern void INTERNAL_get_destination(out Vector3 value);
}
}
