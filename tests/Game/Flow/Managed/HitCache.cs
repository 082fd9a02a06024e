using System;
using System.Collections.Generic;
using System.IO;
using System.Reflection;
using NUnit.Framework;
using Services.Analytics;
using VornaEngine;

namespace Game.FlowTests
{
// The game's analytics facade with a hit client whose hits land in an offline cache of the
// test's own (without a host behaviour no monitor runs and every hit is cached), read back as
// they were sent. Dispose drops the client again, so later tests start without a session.
public sealed class HitCache : IDisposable
{
    public const string Base = "v=1&tid=UA-TEST-1&cid=35009a79";

    static readonly FieldInfo s_Client =
        typeof(GameAnalytics).GetField("client", BindingFlags.NonPublic | BindingFlags.Static);

    readonly string m_Folder;
    readonly string m_CachePath;

    public readonly AnalyticsClient client;

    public HitCache()
    {
        m_Folder = Path.Combine(Path.GetTempPath(), "vorna-game-analytics-" + Guid.NewGuid().ToString("N"));
        Directory.CreateDirectory(m_Folder);
        m_CachePath = Path.Combine(m_Folder, "cache.txt");
        client = AnalyticsClient.Instance;
        client.SetEndpoints("http://127.0.0.1:9/collect", "https://127.0.0.1:9/collect");
        client.Initialize(null, "UA-TEST-1", "35009a79", null, null, false, m_CachePath);
        // StartSession also opens the event-log plug-in, which this process lacks; the client is
        // what it leaves behind.
        s_Client.SetValue(null, client);
    }

    // The hits cached so far, without the base parameters.
    public List<string> Hits()
    {
        List<string> hits = new List<string>();
        client.CloseFiles();
        if (!File.Exists(m_CachePath))
            return hits;
        foreach (string line in File.ReadAllLines(m_CachePath))
        {
            string hit = line.Split('\t')[2];
            StringAssert.StartsWith(Base + "&", hit);
            hits.Add(hit.Substring(Base.Length + 1));
        }
        return hits;
    }

    public void Dispose()
    {
        client.ClearCache();
        client.Initialize(null, "", "", null, null, false, null);
        s_Client.SetValue(null, null);
        Directory.Delete(m_Folder, true);
    }
}
}
