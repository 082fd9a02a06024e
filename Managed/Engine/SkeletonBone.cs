using System.Runtime.InteropServices;

namespace VornaEngine
{
// One bone of a skeleton by its transform's name, with its rest pose relative to its parent.
[StructLayout(LayoutKind.Sequential)]
public struct SkeletonBone
{
    public string name;
    public Vector3 position;
    public Quaternion rotation;
    public Vector3 scale;
}
}
