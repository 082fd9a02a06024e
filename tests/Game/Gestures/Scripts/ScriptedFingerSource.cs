using Gestures;
using VornaEngine;

namespace GesturesTests
{
// A finger input source reading FingerTimeline.Current at the engine's frame count.
public class ScriptedFingerSource : FingerInputSource
{
    public int fingers = 5;

    public override int MaxFingers
    {
        get {
            return fingers;
        }
    }

    public override void GetInputState(int fingerIndex, out bool down, out Vector2 position)
    {
        down = FingerTimeline.Current.Get(Time.frameCount, fingerIndex, out position);
    }
}
}
