using System.Runtime.CompilerServices;

namespace VornaEngine
{
// What every renderer offers scripts: its switch, visibility, sorting and shadow settings and bounds.
public class Renderer : Component
{
    public extern bool enabled
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    public extern bool isVisible
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }

    public extern bool castShadows
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    public extern bool receiveShadows
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    public extern int lightmapIndex
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    public extern int sortingOrder
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    public extern int sortingLayerID
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    public extern string sortingLayerName
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    public Bounds bounds
    {
        get { Bounds value; INTERNAL_get_bounds(out value); return value; }
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    extern void INTERNAL_get_bounds(out Bounds value);
}
}
