using System.Runtime.InteropServices;

namespace VornaEngine
{
// One particle of a legacy particle emitter, laid out as the emitter keeps it (48 bytes), so
// native code copies lists of them as they are.
[StructLayout(LayoutKind.Sequential)]
public struct Particle
{
    // World space, or the emitter's local space when it keeps its particles local.
    public Vector3 position;
    public Vector3 velocity;
    public float size;
    public float rotation;
    // Added to the rotation per second.
    public float spin;
    // Seconds left; the particle dies at 0 or below.
    public float life;
    public float startLife;
    public Color32 color;
}
}
