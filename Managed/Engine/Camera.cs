using System.Runtime.CompilerServices;

namespace VornaEngine
{
// A view of the scene: its clip planes, layers, viewport and clear mode, rays through screen
// points, and the list of all cameras.
public sealed class Camera : Behaviour
{
    public extern float farClipPlane
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    public extern float depth
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    public extern int cullingMask
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    // The layers whose objects receive pointer events through this camera.
    public extern int eventMask
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }

    // The viewport as fractions of the target.
    public Rect rect
    {
        get { Rect value = new Rect(); INTERNAL_get_rect(out value); return value; }
        set { INTERNAL_set_rect(ref value); }
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    extern void INTERNAL_get_rect(out Rect value);

    [MethodImpl(MethodImplOptions.InternalCall)]
    extern void INTERNAL_set_rect(ref Rect value);

    // The viewport in pixels.
    public Rect pixelRect
    {
        get { Rect value = new Rect(); INTERNAL_get_pixelRect(out value); return value; }
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    extern void INTERNAL_get_pixelRect(out Rect value);

    public extern RenderTexture targetTexture
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }

    public extern CameraClearFlags clearFlags
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    // The ray from the camera through a point in screen pixels.
    public Ray ScreenPointToRay(Vector3 position)
    {
        return INTERNAL_CALL_ScreenPointToRay(this, ref position);
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern Ray INTERNAL_CALL_ScreenPointToRay(Camera self, ref Vector3 position);

    public static extern int allCamerasCount
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }

    // Fills the array (at least allCamerasCount long) and returns how many cameras it wrote.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern int GetAllCameras(Camera[] cameras);
}
}
