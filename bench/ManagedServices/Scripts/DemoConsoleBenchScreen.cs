using Tavrix;
using VornaEngine;

// A demo screen of one button whose console keeps its newest lines, or, uncapped, every line.
public class DemoConsoleBenchScreen : DemoScreenBase
{
    public bool uncapped;

    protected override int ConsoleLineLimit
    {
        get {
            return uncapped ? int.MaxValue : base.ConsoleLineLimit;
        }
    }

    void OnGUI()
    {
        OpenLeftColumn();
        GUIAutoLayout.Button("A button");
        CloseColumn();
    }
}
