using Services.Analytics;
using VornaEngine;

// The client on its own. Phase "fill": five screen views while the device is offline, then it
// waits to be killed. Phase "replay": it waits until the cache has been replayed.
public class OfflineCache : ScenarioScript
{
    AnalyticsClient client;

    void Start()
    {
        client = ConfiguredClient();
        client.Initialize(this, "UA-LOOP-1", "loopback-client", "Vorna", "1.0", true, CachePath);
        if (Phase == "fill")
        {
            foreach (string screen in new[] { "one", "two", "three", "four", "five" })
                client.SendHitType1(screen);
            Log("cached " + client.PendingHitCount());
        }
    }

    void Update()
    {
        WatchClient(client);
        if (Phase == "replay" && CacheIsEmpty(client))
            Finish("cache replayed");
    }
}
