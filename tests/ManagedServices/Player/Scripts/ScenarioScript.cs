using System;
using System.Diagnostics;
using System.IO;
using Services.Analytics;
using Tavrix;
using VornaEngine;

// The base of the player tests' scenarios: log lines the tests look for ("scenario: t=<game time>
// <text>"), the analytics client's state as it changes, and an end that waits a little wall time
// for requests still in flight before the player quits. Every scenario ends by itself: at its goal
// or at its game-time limit.
//
// The headless player's clock gains a frame's time per frame however fast frames pass, so a
// loopback answer of a few milliseconds would take minutes of game time: each frame waits until
// the wall clock has caught up with the game's, and the two agree.
public class ScenarioScript : MonoBehaviour
{
    protected const string CacheFileName = "AnalyticsCache.txt";
    protected float timeLimit = 120f;

    AnalyticsNetState loggedState = (AnalyticsNetState)(-1);
    int loggedPending = int.MinValue;
    readonly Stopwatch wall = Stopwatch.StartNew();
    Stopwatch ending;
    bool quitting;

    protected static string Setting(string name)
    {
        return ServiceSettings.Get(name);
    }

    protected static string Phase
    {
        get {
            return Setting("VORNA_TEST_PHASE") ?? "";
        }
    }

    protected static string CachePath
    {
        get {
            return Application.persistentDataPath + "/" + CacheFileName;
        }
    }

    protected void Log(string text)
    {
        VornaEngine.Debug.Log(
            "scenario: t=" + Time.time.ToString("F2", System.Globalization.CultureInfo.InvariantCulture) +
            " " + text);
    }

    protected static AnalyticsClient ConfiguredClient()
    {
        AnalyticsClient client = AnalyticsClient.Instance;
        client.SetEndpoints(Setting(AnalyticsTracker.EndpointSetting),
                            Setting(AnalyticsTracker.SecureEndpointSetting));
        return client;
    }

    // Logs the net state and the pending count when they change.
    protected void WatchClient(AnalyticsClient client)
    {
        if (client.NetState != loggedState)
        {
            loggedState = client.NetState;
            Log("net state " + loggedState);
        }
        int pending = client.PendingHitCount();
        if (pending != loggedPending)
        {
            loggedPending = pending;
            Log("pending " + pending);
        }
    }

    protected bool CacheIsEmpty(AnalyticsClient client)
    {
        return client.NetState == AnalyticsNetState.Verified && client.PendingHitCount() == 0 &&
               !File.Exists(CachePath) && !client.IsBusy();
    }

    // Quits after a second of wall time, so the last answers arrive.
    protected void Finish(string text)
    {
        if (ending != null)
            return;
        Log(text);
        ending = Stopwatch.StartNew();
    }

    protected virtual void LateUpdate()
    {
        double ahead = Time.time - wall.Elapsed.TotalSeconds;
        if (ahead > 0)
            System.Threading.Thread.Sleep((int)(ahead * 1000) + 1);
        if (ending == null && Time.time > timeLimit)
            Finish("timed out");
        if (ending != null && ending.ElapsedMilliseconds > 1000 && !quitting)
        {
            quitting = true;
            Log("done");
            Application.Quit();
        }
    }
}
