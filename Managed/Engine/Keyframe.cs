using System.Runtime.InteropServices;

namespace VornaEngine
{
// One key of an AnimationCurve, laid out as the native key (16 bytes) so key arrays cross to
// native code as raw blocks. The default key lies at time 0 with value 0 and flat slopes.
[StructLayout(LayoutKind.Sequential)]
public struct Keyframe
{
    public float time;
    public float value;
    public float inSlope;
    public float outSlope;

    public Keyframe(float time, float value, float inTangent, float outTangent)
    {
        this.time = time;
        this.value = value;
        inSlope = inTangent;
        outSlope = outTangent;
    }
}
}
