namespace Gestures.Demos
{
// A demo that only explains itself.
public class InfoDemo : DemoBase
{
    protected override string GetHelpText()
    {
        return "This scene shows the demo frame: the back button returns to the menu, and this panel " +
               "explains what the scene shows.";
    }
}
}
