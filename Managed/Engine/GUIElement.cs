using System.Runtime.CompilerServices;

namespace VornaEngine
{
// A screen-space GUI element (a GUI text or a GUI texture) that the GUI layer of a camera draws.
public class GUIElement : Behaviour
{
    // Whether the screen point (pixels; z unused) lies in the element's rectangle, taken over the
    // whole screen.
    public bool HitTest(Vector3 screenPosition)
    {
        return INTERNAL_CALL_HitTest(this, ref screenPosition, null);
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern bool INTERNAL_CALL_HitTest(GUIElement self, ref Vector3 screenPosition, Camera camera);
}
}
