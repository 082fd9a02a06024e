using System.Runtime.CompilerServices;

namespace VornaEngine.Tests
{
// Game objects for the transform tests, made and destroyed natively.
public static class TransformTestCalls
{
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern Transform Create(string name);

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void DestroyGameObject(Transform transform);
}
}
