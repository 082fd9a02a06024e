namespace GesturesTests
{
public class ProbeGesture : PhasedGesture
{
}
}
