using Gestures;

namespace GesturesTests
{
public class ProbeGesture : PhasedGesture
{
}
}
