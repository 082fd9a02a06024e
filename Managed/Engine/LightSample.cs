using System.Runtime.InteropServices;

namespace VornaEngine
{
// One entry of Light.ReadSamples: a light's colour, intensity and range and the world pose of the
// transform given with it. `read` says which of the two were read (the fields of one that was
// null or destroyed keep what they held) and whether the entry now differs from what it held;
// Light.ReadFrame's ambient entry holds the ambient colour alone.
[StructLayout(LayoutKind.Sequential)]
public struct LightSample
{
    public const int LightRead = 1;
    public const int TransformRead = 2;
    public const int Changed = 4;
    public const int AmbientRead = 8;

    public Vector3 position;
    public Quaternion rotation;
    public Color color;
    public float intensity;
    public float range;
    public int read;
}
}
