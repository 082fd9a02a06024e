using VornaEngine;

namespace Services.Analytics
{
// Sends sample hits of each kind through the analytics client and shows its state.
public class AnalyticsSampleScreen : MonoBehaviour
{
    public const string LevelCaption = "Level: ";

    void OnGUI()
    {
        AnalyticsTracker tracker = AnalyticsTracker.Instance;
        if (tracker == null)
        {
            GUIAutoLayout.BeginGroupB();
            GUIAutoLayout.Label("There is no analytics tracker in this scene.");
            GUIAutoLayout.Label("Put one in the first scene so that hits can be sent.");
            GUIAutoLayout.EndGroupB();
            return;
        }
        AnalyticsClient client = AnalyticsTracker.Client;
        GUIAutoLayout.BeginGroupA();
        GUIAutoLayout.Label("v");
        GUIAutoLayout.Label(tracker.applicationVersion);
        GUIAutoLayout.BeginGroupB();
        GUIAutoLayout.Label("Analytics sample");
        GUIAutoLayout.Label(LevelCaption + Application.loadedLevelName);
        if (GUIAutoLayout.Button("Opt-out screen"))
            Application.LoadLevel(DemoNames.AnalyticsOptOutLevel);

        GUIAutoLayout.Label("Screen views");
        if (GUIAutoLayout.Button("Screen view: Start"))
            AnalyticsTracker.SendScreenView("Sample/Start");
        if (GUIAutoLayout.Button("Screen view: Shop"))
            AnalyticsTracker.SendScreenView("Sample/Shop");

        GUIAutoLayout.Label("Social and events");
        if (GUIAutoLayout.Button("Like"))
            SendSocial(client, "Like", "http://127.0.0.1/like");
        if (GUIAutoLayout.Button("Share"))
            SendSocial(client, "Share", "http://127.0.0.1/share");
        if (GUIAutoLayout.Button("Follow"))
            SendSocial(client, "Follow", "http://127.0.0.1/follow");
        if (GUIAutoLayout.Button("Visit the site"))
        {
            if (client != null)
                client.SendHitType2("Links", "Visit", null, -1);
            Application.OpenURL("http://127.0.0.1/site");
        }

        GUIAutoLayout.Label("Offline hits wait in a queue.");
        GUIAutoLayout.Label("Queued hits:");
        if (client != null)
            GUIAutoLayout.Label(
                client.PendingHitCount().ToString(System.Globalization.CultureInfo.InvariantCulture));

        if (GUIAutoLayout.Button("Quit"))
        {
            if (client != null && !client.IsDisabled())
            {
                client.StartHit(AnalyticsHitType.ScreenView);
                client.AddScreenName("Sample/Quit");
                client.AddSessionControl(false);
                client.TryFlush();
            }
            gameObject.SetActive(false);
            Application.Quit();
        }
        GUIAutoLayout.Label("Online: " + (client != null && client.IsOnline() ? "true" : "false"));
        GUIAutoLayout.Label(ReachabilityText());
        GUIAutoLayout.EndGroupB();
        GUIAutoLayout.EndGroupA();
    }

    static void SendSocial(AnalyticsClient client, string action, string url)
    {
        if (client != null)
            client.SendHitType5("Sample network", action, url);
        Application.OpenURL(url);
    }

    static string ReachabilityText()
    {
        switch (Application.internetReachability)
        {
        case NetworkReachability.ReachableViaCarrierDataNetwork:
            return "Reachable through the carrier's data network";
        case NetworkReachability.ReachableViaLocalAreaNetwork:
            return "Reachable through a local network";
        default:
            return "Not reachable";
        }
    }
}
}
