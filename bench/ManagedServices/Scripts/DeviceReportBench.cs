using System.Diagnostics;
using Services.Analytics;

namespace VornaServices.Bench
{
// The first launch's device report: 30 event hits built and queued in the offline cache (the
// endpoint is not verified yet at start-up), each record flushed to the file.
public static class DeviceReportBench
{
    static AnalyticsClient client;

    public static void Prepare(string folder)
    {
        client = new AnalyticsClient();
        client.SetEndpoints("http://127.0.0.1:9/collect", null);
        client.Initialize(null, "UA-BENCH-1", "0000000000000000000000bench", "Vorna", "1.0", false,
                          folder + "/AnalyticsCache.txt");
    }

    // Seconds for one report; the cache is emptied after it, outside the time.
    public static double Report()
    {
        Stopwatch watch = Stopwatch.StartNew();
        AnalyticsTracker.SendDeviceReport(client);
        double seconds = watch.Elapsed.TotalSeconds;
        int pending = client.PendingHitCount();
        client.ClearCache();
        return pending == 30 ? seconds : -1;
    }
}
}
