using System.Runtime.CompilerServices;

namespace VornaEngine
{
// A camera of the scene: its projection, viewport and clearing, the conversions between world
// and screen points, and the scene's camera lists. Every member reads or writes the native
// camera; nothing is kept here.
public sealed class Camera : Behaviour
{
    public extern float fieldOfView
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    public float GetFieldOfViewAlias
    {
        get {
            return fieldOfView;
        }
        set {
            fieldOfView = value;
        }
    }

    public extern float nearClipPlane
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    public extern float farClipPlane
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    public extern float orthographicSize
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    public extern bool orthographic
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    public bool IsOrthographic
    {
        get {
            return orthographic;
        }
    }

    public extern TransparencySortMode transparencySortMode
    {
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

    // Changes whenever any camera's depth may have changed, so that an order kept by depth is
    // checked without reading each camera's depth.
    internal static extern int depthChangeCount
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }

    public extern float aspect
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }

    public extern int cullingMask
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    public extern int eventMask
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }

    public Color backgroundColor
    {
        get {
            Color value;
            INTERNAL_get_backgroundColor(out value);
            return value;
        }
        set {
            INTERNAL_set_backgroundColor(ref value);
        }
    }

    public Rect rect
    {
        get {
            Rect value;
            INTERNAL_get_rect(out value);
            return value;
        }
        set {
            INTERNAL_set_rect(ref value);
        }
    }

    public Rect pixelRect
    {
        get {
            Rect value;
            INTERNAL_get_pixelRect(out value);
            return value;
        }
    }

    public extern RenderTexture targetTexture
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }

    public extern float pixelWidth
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }

    public extern float pixelHeight
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }

    public Matrix4x4 worldToCameraMatrix
    {
        get {
            Matrix4x4 value;
            INTERNAL_get_worldToCameraMatrix(out value);
            return value;
        }
    }

    public Matrix4x4 projectionMatrix
    {
        get {
            Matrix4x4 value;
            INTERNAL_get_projectionMatrix(out value);
            return value;
        }
        set {
            INTERNAL_set_projectionMatrix(ref value);
        }
    }

    // The projection follows the field of view (or orthographic size), aspect and clip planes
    // again instead of the matrix last given.
    public void ResetProjectionMatrix()
    {
        INTERNAL_CALL_ResetProjectionMatrix(this);
    }

    public extern CameraClearFlags clearFlags
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    public Vector3 WorldToScreenPoint(Vector3 position)
    {
        return INTERNAL_CALL_WorldToScreenPoint(this, ref position);
    }

    public Vector3 ScreenToWorldPoint(Vector3 position)
    {
        return INTERNAL_CALL_ScreenToWorldPoint(this, ref position);
    }

    public Ray ScreenPointToRay(Vector3 position)
    {
        return INTERNAL_CALL_ScreenPointToRay(this, ref position);
    }

    // The enabled camera of the first active game object tagged "MainCamera", or null.
    public static extern Camera main
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }

    public static Camera MainCamera
    {
        get {
            return main;
        }
    }

    public static extern int allCamerasCount
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }

    // Fills the array from its start with the on-screen cameras, then the off-screen ones, and
    // returns how many it wrote; an array shorter than allCamerasCount raises.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern int GetAllCameras(Camera[] cameras);

    [MethodImpl(MethodImplOptions.InternalCall)]
    extern void INTERNAL_get_backgroundColor(out Color value);

    [MethodImpl(MethodImplOptions.InternalCall)]
    extern void INTERNAL_set_backgroundColor(ref Color value);

    [MethodImpl(MethodImplOptions.InternalCall)]
    extern void INTERNAL_get_rect(out Rect value);

    [MethodImpl(MethodImplOptions.InternalCall)]
    extern void INTERNAL_set_rect(ref Rect value);

    [MethodImpl(MethodImplOptions.InternalCall)]
    extern void INTERNAL_get_pixelRect(out Rect value);

    [MethodImpl(MethodImplOptions.InternalCall)]
    extern void INTERNAL_get_worldToCameraMatrix(out Matrix4x4 value);

    [MethodImpl(MethodImplOptions.InternalCall)]
    extern void INTERNAL_get_projectionMatrix(out Matrix4x4 value);

    [MethodImpl(MethodImplOptions.InternalCall)]
    extern void INTERNAL_set_projectionMatrix(ref Matrix4x4 value);

    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern void INTERNAL_CALL_ResetProjectionMatrix(Camera self);

    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern Vector3 INTERNAL_CALL_WorldToScreenPoint(Camera self, ref Vector3 position);

    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern Vector3 INTERNAL_CALL_ScreenToWorldPoint(Camera self, ref Vector3 position);

    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern Ray INTERNAL_CALL_ScreenPointToRay(Camera self, ref Vector3 position);
}
}
