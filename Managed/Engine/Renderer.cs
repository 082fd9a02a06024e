using System.Runtime.CompilerServices;

namespace VornaEngine
{
// What every renderer offers scripts: its switch, visibility, sorting and shadow settings, bounds,
// materials and property block. Reading material or materials gives the renderer its own copies;
// the shared forms read and write the materials as they are.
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

    public extern Bounds bounds
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }

    public Matrix4x4 worldToLocalMatrix
    {
        get {
            Matrix4x4 value;
            INTERNAL_get_worldToLocalMatrix(out value);
            return value;
        }
    }

    public extern Material material
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    public extern Material sharedMaterial
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    public extern Material[] sharedMaterials
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    public extern Material[] materials
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    // The renderer copies the block's values; null removes them.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public extern void SetPropertyBlock(MaterialPropertyBlock properties);

    [MethodImpl(MethodImplOptions.InternalCall)]
    extern void INTERNAL_get_worldToLocalMatrix(out Matrix4x4 value);
}
}
