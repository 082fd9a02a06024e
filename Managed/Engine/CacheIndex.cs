using System.Runtime.InteropServices;

namespace VornaEngine
{
// One download cache as its index knows it: its name, the bytes its entries take and when it
// expires (seconds since 1970).
[StructLayout(LayoutKind.Sequential)]
public struct CacheIndex
{
    public string name;
    public long bytesUsed;
    public int expires;
}
}
