using System.Runtime.CompilerServices;

namespace VornaEngine
{
// A 2D joint with an anchor on each body.
public abstract class AnchoredJoint2D : Joint2D
{
    // In this body's space, before its scale.
    public Vector2 anchor
    {
        get {
            Vector2 value;
            INTERNAL_get_anchor(out value);
            return value;
        }
        set {
            INTERNAL_set_anchor(ref value);
        }
    }

    // In the connected body's space, before its scale.
    public Vector2 connectedAnchor
    {
        get {
            Vector2 value;
            INTERNAL_get_connectedAnchor(out value);
            return value;
        }
        set {
            INTERNAL_set_connectedAnchor(ref value);
        }
    }

    [MethodImpl(MethodImplOptions.InternalCall)] extern void INTERNAL_get_anchor(out Vector2 value);
    [MethodImpl(MethodImplOptions.InternalCall)]
    extern void INTERNAL_set_anchor(ref Vector2 value);
    [MethodImpl(MethodImplOptions.InternalCall)]
    extern void INTERNAL_get_connectedAnchor(out Vector2 value);
    [MethodImpl(MethodImplOptions.InternalCall)]
    extern void INTERNAL_set_connectedAnchor(ref Vector2 value);
}
}
