using System.Runtime.CompilerServices;

namespace VornaEngine
{
// A body of the 2D world; the 2D colliders on its game object and below it give it its shape.
public sealed class Rigidbody2D : Component
{
    public void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D.Force)
    {
        INTERNAL_CALL_AddForce(this, ref force, mode);
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    public extern void AddTorque(float torque, ForceMode2D mode = ForceMode2D.Force);

    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern void INTERNAL_CALL_AddForce(Rigidbody2D self, ref Vector2 force, ForceMode2D mode);
}
}
