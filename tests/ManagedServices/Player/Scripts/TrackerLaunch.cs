using Services.Analytics;
using VornaEngine;

// A launch of the game with its analytics tracker: it waits until the cache has been replayed.
public class TrackerLaunch : ScenarioScript
{
    AnalyticsClient client;

    void Start()
    {
        client = AnalyticsClient.Instance;
        // The 31 first hits replay three tenths of a second apart: a replay leaves without waiting
        // for the one before, so a shorter pause lets a loaded machine deliver two out of order.
        client.SetWaitTimes(5f, 0.25f, 20f, 10f, 0.3f);
        new GameObject("Analytics").AddComponent<AnalyticsTracker>();
        // A second tracker (of a later scene, say) takes itself away at once.
        new GameObject("Analytics again").AddComponent<AnalyticsTracker>();
        Log("trackers " + FindObjectsOfType(typeof(AnalyticsTracker)).Length + " analytics object " +
            (GameObject.Find("Analytics again") == null ? "gone" : "kept"));
    }

    void Update()
    {
        WatchClient(client);
        if (CacheIsEmpty(client))
            Finish("cache replayed");
    }
}
