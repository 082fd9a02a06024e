using System.Runtime.CompilerServices;

namespace VornaEngine
{
// The component that makes its camera draw the GUI elements after the scene.
public sealed class GUILayer : Behaviour
{
    // The element under the screen point (pixels; z unused) of greatest depth, or null; null
    // outside the camera's viewport.
    public GUIElement HitTest(Vector3 screenPosition)
    {
        return INTERNAL_CALL_HitTest(this, ref screenPosition);
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern GUIElement INTERNAL_CALL_HitTest(GUILayer self, ref Vector3 screenPosition);
}
}
