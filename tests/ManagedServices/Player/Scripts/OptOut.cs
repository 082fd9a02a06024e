using System.IO;
using Services.Analytics;
using VornaEngine;

// Phase "offline": the tracker caches its first hits, then the user opts out. Phase "later": a
// start with hits off, watched for a while.
public class OptOut : ScenarioScript
{
    AnalyticsClient client;

    void Start()
    {
        timeLimit = 3f;
        client = AnalyticsClient.Instance;
        // A monitor that is not held back by the opt-out would probe within the first second.
        client.SetWaitTimes(0.2f, 0.1f, 0.5f, 0.5f, 0.2f);
        new GameObject("Analytics").AddComponent<AnalyticsTracker>();
        if (Phase == "offline")
        {
            Log("pending before opt-out " + client.PendingHitCount() + " file " + File.Exists(CachePath));
            AnalyticsTracker.SetOptOut(true);
            Log("pending after opt-out " + client.PendingHitCount() + " file " + File.Exists(CachePath));
            client.SendHitType1("after opt-out");
            Finish("opted out " + client.IsDisabled());
        }
        else
            Log("disabled " + client.IsDisabled());
    }

    void Update()
    {
        WatchClient(client);
    }
}
