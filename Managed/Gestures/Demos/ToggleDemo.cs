using VornaEngine;

namespace Gestures.Demos
{
// Two behaviours the scene switches on and off.
public class ToggleDemo : DemoBase
{
    public Behaviour first;
    public Behaviour second;

    public void ToggleFirst()
    {
        if (first != null)
            first.enabled = !first.enabled;
    }

    public void ToggleSecond()
    {
        if (second != null)
            second.enabled = !second.enabled;
    }

    protected override string GetHelpText()
    {
        return "Each toggle switches one of the scene's behaviours on or off.";
    }
}
}
