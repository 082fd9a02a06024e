using System.Runtime.CompilerServices;

namespace VornaEngine.Tests
{
// The asset bundle tests' bundle as web-stream bytes, and a persistent manager while they run.
public static class AssetBundleCalls
{
    [MethodImpl(MethodImplOptions.InternalCall)] public static extern void Begin();
    [MethodImpl(MethodImplOptions.InternalCall)] public static extern void End();
    // engineVersion "" names none.
    [MethodImpl(MethodImplOptions.InternalCall)] public static extern byte[] BundleBytes(bool compressed, string engineVersion);
    [MethodImpl(MethodImplOptions.InternalCall)] public static extern bool IsDone(AsyncOperation operation);
}
}
