using System.Runtime.CompilerServices;

namespace VornaEngine
{
// A mesh deformed by bones and blend-shape weights.
public sealed class SkinnedMeshRenderer : Renderer
{
    // Missing bones read as null.
    public extern Transform[] bones
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    public extern Mesh sharedMesh
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    // Kept for older scripts: it always reads true, and setting it changes nothing.
    public bool GetCompatibilityFlag
    {
        get {
            return true;
        }
    }

    public bool SetCompatibilityFlag
    {
        set {
        }
    }

    // The current pose into the mesh given.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public extern void BakeMesh(Mesh mesh);

    public extern Transform rootBone
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    // Bones per vertex.
    public extern SkinQuality quality
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    public extern bool updateWhenOffscreen
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    public Bounds localBounds
    {
        get {
            Bounds value;
            INTERNAL_get_localBounds(out value);
            return value;
        }
        set {
            INTERNAL_set_localBounds(ref value);
        }
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    public extern float GetBlendShapeWeight(int index);
    [MethodImpl(MethodImplOptions.InternalCall)]
    public extern void SetBlendShapeWeight(int index, float value);

    [MethodImpl(MethodImplOptions.InternalCall)]
    extern void INTERNAL_get_localBounds(out Bounds value);
    [MethodImpl(MethodImplOptions.InternalCall)]
    extern void INTERNAL_set_localBounds(ref Bounds value);
}
}
