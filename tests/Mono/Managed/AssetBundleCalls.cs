using System.Runtime.CompilerServices;

namespace VornaEngine.Tests
{
// The asset bundle tests' bundle as web-stream bytes, and a persistent manager while they run.
public static class AssetBundleCalls
{
    [MethodImpl(MethodImplOptions.InternalCall)] public static extern void Begin();
    [MethodImpl(MethodImplOptions.InternalCall)] public static extern void End();
    // engineVersion "" names none; the bundle's file is stored under the file name.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern byte[] BundleBytes(bool compressed, string engineVersion, string fileName);

    public static byte[] BundleBytes(bool compressed, string engineVersion)
    {
        return BundleBytes(compressed, engineVersion, "CAB-greetings");
    }
    [MethodImpl(MethodImplOptions.InternalCall)] public static extern bool IsDone(AsyncOperation operation);
}
}
