using Gestures;
using VornaEngine;

namespace GesturesBench
{
// Count fingers down, 300 pixels apart, each moving one pixel every frame.
public class BenchFingerSource : FingerInputSource
{
    public static int Count;

    public override int MaxFingers
    {
        get {
            return 5;
        }
    }

    public override void GetInputState(int fingerIndex, out bool down, out Vector2 position)
    {
        int phase = Time.frameCount % 40;
        float sweep = phase < 20 ? phase : 40 - phase;
        down = fingerIndex < Count;
        position = new Vector2(150f + 300f * fingerIndex + sweep, 200f + 5f * fingerIndex);
    }
}
}
