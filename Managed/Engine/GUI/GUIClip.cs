using System.Runtime.CompilerServices;

namespace VornaEngine
{
// The clip stack of the immediate-mode GUI: groups, scroll views and windows push a rectangle so
// that the controls inside use its coordinates and are cut off at its edges; the stack also holds
// the GUI matrix. Outside OnGUI the stack is empty.
public sealed class GUIClip
{
    GUIClip()
    {
    }

    internal static void Push(Rect screenRect, Vector2 scrollOffset, Vector2 renderOffset, bool resetOffset)
    {
        INTERNAL_CALL_Push(ref screenRect, ref scrollOffset, ref renderOffset, resetOffset);
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern void INTERNAL_CALL_Push(ref Rect screenRect, ref Vector2 scrollOffset,
                                          ref Vector2 renderOffset, bool resetOffset);

    [MethodImpl(MethodImplOptions.InternalCall)]
    internal static extern void Pop();

    // A point of the current clip to screen space.
    public static Vector2 Unclip(Vector2 pos)
    {
        INTERNAL_CALL_Unclip_Vector2(ref pos);
        return pos;
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern void INTERNAL_CALL_Unclip_Vector2(ref Vector2 pos);

    // A screen point to the current clip's coordinates.
    public static Vector2 Clip(Vector2 absolutePos)
    {
        INTERNAL_CALL_Clip_Vector2(ref absolutePos);
        return absolutePos;
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern void INTERNAL_CALL_Clip_Vector2(ref Vector2 absolutePos);

    [MethodImpl(MethodImplOptions.InternalCall)]
    internal static extern Matrix4x4 GetMatrix();

    // A matrix that cannot be inverted is refused (logged) and changes nothing.
    internal static void SetMatrix(Matrix4x4 m)
    {
        INTERNAL_CALL_SetMatrix(ref m);
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern void INTERNAL_CALL_SetMatrix(ref Matrix4x4 m);
}
}
