using System.Runtime.CompilerServices;

namespace VornaEngine
{
// A shader asset; scripts find shaders by name and set the values every material sees.
public sealed class Shader : Object
{
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern Shader Find(string name);

    public static void SetGlobalColor(string propertyName, Color color)
    {
        SetGlobalColor(PropertyToID(propertyName), color);
    }

    public static void SetGlobalColor(int nameID, Color color)
    {
        INTERNAL_CALL_SetGlobalColor(nameID, ref color);
    }

    public static void SetGlobalFloat(string propertyName, float value)
    {
        SetGlobalFloat(PropertyToID(propertyName), value);
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void SetGlobalFloat(int nameID, float value);

    // -1 for null.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern int PropertyToID(string name);

    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern void INTERNAL_CALL_SetGlobalColor(int nameID, ref Color color);
}
}
