using Touchwise;

namespace GesturesTests
{
public class ProbeGesture : PhasedGesture
{
}
}
