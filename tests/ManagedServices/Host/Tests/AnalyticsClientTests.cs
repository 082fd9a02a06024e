using System;
using System.Collections.Generic;
using System.IO;
using NUnit.Framework;
using Services.Analytics;
using VornaEngine;

namespace VornaServices.Tests
{
// The hits the client builds, read back from its offline cache: without a host behaviour no
// monitor runs, so the endpoint is never verified and every ended hit is cached.
[TestFixture]
public class AnalyticsClientTests
{
    const string Base = "v=1&tid=UA-TEST-1&cid=35009a79";
    string folder;
    string cachePath;
    AnalyticsClient client;

    [SetUp]
    public void Start()
    {
        folder = Path.Combine(Path.GetTempPath(), "vorna-analytics-" + Guid.NewGuid().ToString("N"));
        Directory.CreateDirectory(folder);
        cachePath = Path.Combine(folder, "cache.txt");
        client = NewClient(cachePath);
    }

    [TearDown]
    public void Stop()
    {
        client.ClearCache();
        Directory.Delete(folder, true);
    }

    static AnalyticsClient NewClient(string cache)
    {
        AnalyticsClient fresh = new AnalyticsClient();
        fresh.SetEndpoints("http://127.0.0.1:9/collect", "https://127.0.0.1:9/collect");
        fresh.Initialize(null, "UA-TEST-1", "35009a79", null, null, false, cache);
        return fresh;
    }

    // The hits cached so far, without the base parameters.
    List<string> Hits()
    {
        List<string> hits = new List<string>();
        client.CloseFiles();
        if (!File.Exists(cachePath))
            return hits;
        foreach (string line in File.ReadAllLines(cachePath))
        {
            string[] fields = line.Split('\t');
            Assert.AreEqual(3, fields.Length, line);
            Assert.AreEqual("1", fields[0], line);
            long millis;
            Assert.IsTrue(long.TryParse(fields[1], out millis), line);
            Assert.That(Math.Abs(AnalyticsClient.CurrentMillis() - millis), Is.LessThan(60000), line);
            StringAssert.StartsWith(Base + "&t=", fields[2]);
            hits.Add(fields[2].Substring(Base.Length + 1));
        }
        return hits;
    }

    static string Escaped(string text)
    {
        return WWW.UrlEscape(text);
    }

    [Test]
    public void EveryHitStartsWithVersionTrackingIdAndClientIdThenItsTypeAndStandingValues()
    {
        client.Initialize(null, "UA-TEST-1", "35009a79", "Vorna Test", "1.0", false, cachePath);
        client.SendHitType1("Main Menu");
        client.SetUserId("user 1");
        client.SetAppId("app.id");
        client.SendHitType1("Second");
        client.SetUserId("");
        client.SendHitType1("Third");
        CollectionAssert.AreEqual(
            new[] {
                "t=screenview&cd=" + Escaped("Main Menu") + "&an=" + Escaped("Vorna Test") + "&av=1.0",
                "t=screenview&cd=Second&an=" + Escaped("Vorna Test") +
                    "&aid=app.id&av=1.0&uid=" + Escaped("user 1"),
                "t=screenview&cd=Third&an=" + Escaped("Vorna Test") + "&aid=app.id&av=1.0",
            },
            Hits());
        Assert.AreEqual(3, client.PendingHitCount());
    }

    [Test]
    public void TheBuildersAppendWhatTheirArgumentsCall()
    {
        client.SendHitType0("host", "/a b", "Title");
        client.SendHitType2("cat", "act", null, -1);
        client.SendHitType2("cat", "act", "", 0);
        client.SendHitType3("T1", "", 0, 2.5, 0, "EUR");
        client.SendHitType4("T1", "Sword", 0, 0, "", "weapons", "");
        client.SendHitType5("net", "like", "http://a/b?c");
        client.SendHitType6("", true);
        client.SendHitType7("", "load", -1, "");
        client.SendPageTimingHit(1, -1, 3, -1, 5);
        CollectionAssert.AreEqual(
            new[] {
                "t=pageview&dh=host&dp=" + Escaped("/a b") + "&dt=Title",
                "t=event&ec=cat&ea=act",
                "t=event&ec=cat&ea=act&el=&ev=0",
                "t=transaction&ti=T1&ts=2.50&cu=EUR",
                "t=item&ti=T1&in=Sword&iv=weapons",
                "t=social&sn=net&sa=like&st=" + Escaped("http://a/b?c"),
                "t=exception&exf=1",
                "t=timing&utv=load",
                "t=timing&dns=1&rrt=3&srt=5",
            },
            Hits());
    }

    [Test]
    public void GatedParametersAppendOnlyToTheirHitTypes()
    {
        client.StartHit(AnalyticsHitType.ScreenView);
        client.AddEventCategory("ignored");
        client.AddTransactionId("ignored");
        client.AddCustomDimension(0, "ignored");
        client.AddCustomDimension(201, "ignored");
        client.AddCustomDimension(200, "kept");
        client.AddCustomDimension(1, "first");
        client.AddCustomMetric(200, 9000000000L);
        client.AddScreenResolution(1024, 768);
        client.TryFlush();
        client.StartHit(AnalyticsHitType.Transaction);
        client.AddTransactionId("T");
        client.AddTransactionAffiliation("shop");
        client.AddCurrencyCode("EUR");
        client.AddItemQuantity(-1);
        client.TryFlush();
        client.StartHit(AnalyticsHitType.Item);
        client.AddTransactionId("T");
        client.AddTransactionAffiliation("ignored");
        client.AddCurrencyCode("EUR");
        client.AddItemQuantity(-1);
        client.AddItemPrice(1.5);
        client.TryFlush();
        client.StartHit(AnalyticsHitType.Event);
        client.AddEventValue(-1);
        client.AddEventValue(3);
        client.AddExceptionFatal(true);
        client.TryFlush();
        CollectionAssert.AreEqual(
            new[] {
                "t=screenview&cd200=kept&cd1=first&cm200=9000000000&sr=1024x768",
                "t=transaction&ti=T&ta=shop&cu=EUR",
                "t=item&ti=T&cu=EUR&iq=-1&ip=1.50",
                "t=event&ev=3",
            },
            Hits());
    }

    [Test]
    public void ValuesAreEscapedEvenWithUrlEscapingOff()
    {
        client.SetUrlEscaping(false);
        client.StartHit(AnalyticsHitType.ScreenView);
        client.AddScreenName("a b&c=d\te\r\nf%20");
        client.AddDocumentPath("/x y", false);
        client.TryFlush();
        client.SendHitType5("net", "act", "a b");
        CollectionAssert.AreEqual(
            new[] {
                "t=screenview&cd=a b%26c%3Dd%09e%0D%0Af%20&dp=" + Escaped("/x y"),
                "t=social&sn=net&sa=act&st=" + Escaped("a b"),
            },
            Hits());
    }

    [Test]
    public void AHitPastTheLimitIsDroppedWithoutAnError()
    {
        client.StartHit(AnalyticsHitType.ScreenView);
        client.AddScreenName(new string('x', AnalyticsClient.MaxHitLength));
        client.AddLinkId("after");
        Assert.IsFalse(client.TryFlush());
        Assert.IsFalse(client.IsBusy());
        client.SendHitType1("next");
        CollectionAssert.AreEqual(new[] { "t=screenview&cd=next" }, Hits());
    }

    [Test]
    public void NothingIsMadeWhileHitsAreOffOrCannotLeave()
    {
        client.SendHitType1("cached");
        client.SetDisabled(true);
        Assert.IsFalse(File.Exists(cachePath), "switching hits off deletes the cache");
        Assert.AreEqual(0, client.PendingHitCount());
        client.SendHitType1("off");
        Assert.IsTrue(client.StartHit(AnalyticsHitType.ScreenView));
        Assert.IsFalse(client.TryFlush());
        Assert.IsFalse(client.IsBusy());
        client.SetDisabled(false);

        client.SetEndpoints(null, "https://127.0.0.1:9/collect");
        Assert.IsFalse(client.StartHit(AnalyticsHitType.ScreenView), "no endpoint for plain hits");
        client.SendHitType1("no endpoint");
        client.AddScreenName("no open hit");
        Assert.IsFalse(client.IsBusy());
        CollectionAssert.IsEmpty(Hits());

        AnalyticsClient uncached = NewClient("");
        if (Application.internetReachability == NetworkReachability.NotReachable)
        {
            Assert.IsFalse(uncached.StartHit(AnalyticsHitType.ScreenView));
            Assert.IsFalse(uncached.TryFlush());
        }
        Assert.Throws<ArgumentOutOfRangeException>(() => client.StartHit((AnalyticsHitType)9));
    }

    [Test]
    public void TheCountersFollowTheFileWhenTheirSavedValuesLagBehindIt()
    {
        // A run killed after consuming two records and caching four, none of it saved.
        const string hit = "\t1400000000000\t" + Base + "&t=screenview&cd=x";
        File.WriteAllText(cachePath, "0" + hit + "\n0" + hit + "\n1" + hit + "\n1" + hit + "\n");
        Assert.AreEqual(2, NewClient(cachePath).PendingHitCount());
        // Saved counters ahead of the file's marks (a mark that could not be written) hold.
        PlayerPrefs.SetInt("TvxAnalyticsCacheSent", 3);
        AnalyticsClient restarted = NewClient(cachePath);
        Assert.AreEqual(1, restarted.PendingHitCount());
        restarted.SendHitType1("another");
        Assert.AreEqual(2, restarted.PendingHitCount());
        Assert.AreEqual(5, File.ReadAllLines(cachePath).Length);
        restarted.ClearCache();
    }

    [Test]
    public void AReplayedHitLosesItsQueueTimeAndCacheBusterBeforeItIsCachedAgain()
    {
        Assert.AreEqual("v=1&tid=T&t=event&ec=a",
                        AnalyticsClient.WithoutReplayParameters("v=1&tid=T&t=event&ec=a&qt=1200&z=99"));
        Assert.AreEqual("v=1&t=screenview&cd=qt",
                        AnalyticsClient.WithoutReplayParameters("v=1&t=screenview&cd=qt&z=5"));
    }

    [Test]
    public void TheTasksHoldTheClientAndWhatTheyWorkOn()
    {
        MonitorConnectionTask monitor = (MonitorConnectionTask)client.MonitorConnection();
        Assert.AreSame(client, monitor.client);
        Assert.AreEqual(Application.internetReachability, monitor.seen);
        SendAndVerifyTask send = (SendAndVerifyTask)client.SendAndVerify(Base + "&t=event");
        Assert.AreSame(client, send.client);
        Assert.AreEqual(Base + "&t=event", send.text);
    }

    [TestCase("iPhone6,1", "iPhone OS 7.1", "Vorna/1.0 (iPhone; CPU iPhone OS 7_1) Mobile")]
    [TestCase("iPod5,1", "iPhone OS 6.1.3", "Vorna/1.0 (iPod; CPU iPhone OS 6_1_3) Mobile")]
    [TestCase("iPad3,4", "iPhone OS 7.0", "Vorna/1.0 (iPad; CPU OS 7_0) Mobile")]
    [TestCase("iPad2,1", "7.0", "Vorna/1.0 (iPad; CPU 7_0) Mobile")]
    [TestCase("x86_64", "Linux 6.1", null)]
    public void TheUserAgentNamesTheHandheldFamily(string model, string operatingSystem, string expected)
    {
        Assert.AreEqual(expected, AnalyticsClient.BuildUserAgent(model, operatingSystem));
    }

    [Test]
    public void TheDeviceReportIsThirtyEventsWithRoundedLabels()
    {
        AnalyticsTracker.SendDeviceReport(client);
        List<string> hits = Hits();
        Assert.AreEqual(30, hits.Count);
        Dictionary<string, Dictionary<string, string>> byAction =
            new Dictionary<string, Dictionary<string, string>>();
        foreach (string hit in hits)
        {
            Dictionary<string, string> pairs = Tavrix.UrlQuery.Parse(hit);
            Assert.AreEqual("event", pairs["t"]);
            Assert.AreEqual("Device", pairs["ec"]);
            byAction.Add(pairs["ea"], pairs);
        }
        Dictionary<string, string> memory = byAction["SystemMemory"];
        Assert.AreEqual((int.Parse(memory["ev"]) / 128 * 128).ToString(), memory["el"]);
        Assert.AreEqual(SystemInfo.processorCount.ToString(), byAction["ProcessorCount"]["el"]);
        Assert.AreEqual(byAction["ProcessorCount"]["el"], byAction["ProcessorCount"]["ev"]);
        Assert.IsFalse(byAction["DeviceModel"].ContainsKey("ev"));
        string vibration = byAction["SupportsVibration"]["el"];
        Assert.AreEqual(vibration == "Yes" ? "1" : "0", byAction["SupportsVibration"]["ev"]);
    }

    // Rate, label.
    [TestCase(-1, 0)]
    [TestCase(95, 90)]
    [TestCase(150, 140)]
    [TestCase(1250, 1200)]
    [TestCase(3999, 3500)]
    [TestCase(12345, 12000)]
    [TestCase(50000, 50000)]
    public void FillRatesRoundDownByTheirStep(int rate, int label)
    {
        int step = AnalyticsTracker.FillRateStep(rate);
        Assert.AreEqual(label, rate / step * step);
    }

    [Test]
    public void TheClientIdIsSecondsRandomAndDeviceHash()
    {
        uint hash = AnalyticsTracker.TextHash(SystemInfo.graphicsDeviceName) ^
                    AnalyticsTracker.TextHash(SystemInfo.graphicsDeviceVersion) ^
                    AnalyticsTracker.TextHash(SystemInfo.operatingSystem) ^
                    AnalyticsTracker.TextHash(SystemInfo.processorType);
        Assert.AreEqual("53A1B2C3" + "0000000042" + hash.ToString("X8"),
                        AnalyticsTracker.MakeClientId(0x53A1B2C3, 42));
        Assert.AreEqual(0xE40C292Cu, AnalyticsTracker.TextHash("a"));
    }
}
}
