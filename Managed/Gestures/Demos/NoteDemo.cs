namespace Gestures.Demos
{
// A demo whose help and status texts are the scene's.
public class NoteDemo : DemoBase
{
    public string helpText = "A note of this scene.";
    public string statusText = "";

    protected override void Start()
    {
        base.Start();
        if (ui != null)
            ui.StatusText = statusText;
    }

    protected override string GetHelpText()
    {
        return helpText;
    }
}
}
