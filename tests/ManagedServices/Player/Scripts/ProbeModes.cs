using System.IO;
using Services.Analytics;
using VornaEngine;

// The monitor against a collector whose answers go wrong in turn: once verified it sends one live
// hit with custom dimensions 200 and 201 (which the collector fails), reports the record that hit left in the
// cache, and waits until that record has been replayed.
public class ProbeModes : ScenarioScript
{
    AnalyticsClient client;
    bool sentLive;
    bool reportedRecord;

    void Start()
    {
        client = ConfiguredClient();
        client.SetWaitTimes(0.5f, 0.1f, 1f, 0.5f, 0.2f);
        client.Initialize(this, "UA-LOOP-1", "loopback-client", "Vorna", "1.0", true, CachePath);
    }

    void Update()
    {
        WatchClient(client);
        if (!sentLive && client.NetState == AnalyticsNetState.Verified)
        {
            sentLive = true;
            client.StartHit(AnalyticsHitType.ScreenView);
            client.AddScreenName("live");
            client.AddCustomDimension(200, "last");
            client.AddCustomDimension(201, "past the last");
            client.TryFlush();
            Log("sent live");
        }
        if (sentLive && !reportedRecord && File.Exists(CachePath))
        {
            client.CloseWriter();
            string[] lines = File.ReadAllLines(CachePath);
            if (lines.Length > 0)
            {
                reportedRecord = true;
                Log("cached record " + lines[0].Split('\t')[2]);
            }
        }
        if (reportedRecord && CacheIsEmpty(client))
            Finish("cache replayed");
    }
}
