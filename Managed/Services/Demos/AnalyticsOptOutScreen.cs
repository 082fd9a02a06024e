using VornaEngine;

namespace Services.Analytics
{
// Lets the user switch analytics hits off and on again.
public class AnalyticsOptOutScreen : MonoBehaviour
{
    void OnGUI()
    {
        AnalyticsClient client = AnalyticsTracker.Client;
        bool wasOff = client != null && client.IsDisabled();
        GUIAutoLayout.BeginGroupB();
        GUIAutoLayout.Label(AnalyticsSampleScreen.LevelCaption + Application.loadedLevelName);
        GUIAutoLayout.Label(" ");
        GUIAutoLayout.Label(
            "This game sends anonymous usage statistics: which screens you open and which buttons " +
            "you press. They help to make the game better. No name, address or other personal " +
            "detail is sent. You can switch them off here at any time.");
        GUIAutoLayout.Label(" ");
        GUIAutoLayout.Label("Usage statistics");
        bool off = GUIAutoLayout.Toggle(wasOff, "Do not send usage statistics");
        if (off != wasOff)
            AnalyticsTracker.SetOptOut(off);
        GUIAutoLayout.Label(wasOff ? "No statistics are sent." : "Statistics are sent.");
        if (GUIAutoLayout.Button("Back to the sample"))
            Application.LoadLevel(DemoNames.AnalyticsLevel);
        GUIAutoLayout.EndGroupB();
    }
}
}
