using VornaEngine;

namespace Gestures
{
// What the driver asks once per frame for each finger it tracks.
public abstract class FingerInputSource : MonoBehaviour
{
    public abstract void GetInputState(int fingerIndex, out bool down, out Vector2 position);

    // Fixed for the life of the source; the driver reads it once, when it installs the source.
    public abstract int MaxFingers { get; }
}
}
