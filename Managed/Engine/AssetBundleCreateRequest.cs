using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

namespace VornaEngine
{
// The making of an asset bundle from memory (AssetBundle.CreateFromMemory).
[StructLayout(LayoutKind.Sequential)]
public class AssetBundleCreateRequest : AsyncOperation
{
    // The bundle once the request is done; null before, and when none could be made.
    public extern AssetBundle assetBundle
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }

    // Lets the bundle load although its stream names another engine version; call it before the
    // request is done.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public extern void DisableCompatibilityChecks();
}
}
