using System.Runtime.CompilerServices;

namespace VornaEngine
{
// Draws from the engine's one shared generator; every call advances it.
public static class Random
{
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern float Range(float min, float max);

    // min when the two are equal; otherwise never max.
    public static int Range(int min, int max)
    {
        return RandomRangeInt(min, max);
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern int RandomRangeInt(int min, int max);

    public static extern float value
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }

    public static extern Vector3 insideUnitSphere
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }

    public static extern Vector3 onUnitSphere
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }

    public static extern Quaternion rotation
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }
}
}
