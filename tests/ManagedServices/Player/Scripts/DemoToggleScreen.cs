using Tavrix;
using VornaEngine;

// A demo screen with two toggles in its left column, logging each toggle's state when it changes.
public class DemoToggleScreen : DemoScreenBase
{
    string logged = "";

    void OnGUI()
    {
        OpenLeftColumn();
        bool same = TwoStateButton("Same", "Same");
        bool pair = TwoStateButton("Left", "Right");
        CloseColumn();
        string state = "toggles same " + same + ", pair " + pair;
        if (state != logged)
            Debug.Log(state);
        logged = state;
    }
}
