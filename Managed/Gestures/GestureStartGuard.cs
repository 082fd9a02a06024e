using VornaEngine;

namespace Gestures
{
// May refuse the start of a gesture: recognizers that reference one ask it first.
public abstract class GestureStartGuard : MonoBehaviour
{
    public abstract bool CanBegin(Gesture gesture, IFingerCollection fingers);
}
}
