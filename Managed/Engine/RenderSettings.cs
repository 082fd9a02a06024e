using System.Runtime.CompilerServices;

namespace VornaEngine
{
// The scene-wide look of the current level.
public sealed class RenderSettings : Object
{
    // The level's ambient light colour (black when the level has no render settings).
    public static Color ambientLight
    {
        get {
            Color value;
            INTERNAL_get_ambientLight(out value);
            return value;
        }
    }

    [MethodImpl(MethodImplOptions.InternalCall)] static extern void
    INTERNAL_get_ambientLight(out Color value);
}
}
