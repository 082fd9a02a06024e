namespace Gestures
{
// Travels with the input-source selection message: a receiver on the driver's object may replace
// the prefab the driver installs.
public class InputSourceSelection
{
    public FingerInputSource Prefab;
}
}
