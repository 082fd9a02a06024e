using System.Runtime.InteropServices;

namespace VornaEngine
{
// An asynchronous operation of asset-bundle loading; its fields belong to the native side.
[StructLayout(LayoutKind.Sequential)]
public class AssetBundleRequest : AsyncOperation
{
#pragma warning disable 169
    int m_Native0;
    int m_Native1;
    int m_Native2;
#pragma warning restore 169
}
}
