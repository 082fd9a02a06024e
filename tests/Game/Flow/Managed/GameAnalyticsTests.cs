using System;
using System.Collections.Generic;
using System.Linq;
using NUnit.Framework;
using Services.Analytics;
using VornaEngine;

namespace Game.FlowTests
{
// The hits the game's analytics facade builds from its definitions, read back from the hit
// client's offline cache: without a host behaviour no monitor runs and every hit is cached.
[TestFixture]
public class GameAnalyticsTests
{
    HitCache cache;
    AnalyticsClient client;

    [SetUp]
    public void Start()
    {
        cache = new HitCache();
        client = cache.client;
    }

    [TearDown]
    public void Stop()
    {
        cache.Dispose();
    }

    List<string> Hits()
    {
        return cache.Hits();
    }

    static string Escaped(string text)
    {
        return WWW.UrlEscape(text);
    }

    // A fixed "key=value" text of the facade as the hit carries it.
    static string Parameter(string name)
    {
        string text = GameTexts.Get("analytics", name);
        int equals = text.IndexOf('=');
        return text.Substring(0, equals + 1) + Escaped(text.Substring(equals + 1));
    }

    static string Event(string category, string action)
    {
        return "t=event&ec=" + Escaped(category) + "&ea=" + Escaped(action);
    }

    static string Social(string network, string action, string target)
    {
        return "t=social&sn=" + Escaped(network) + "&sa=" + Escaped(action) + "&st=" + Escaped(target);
    }

    public struct Send
    {
        public string Name;
        public Action Call;
        public Func<string> Expected;
        public override string ToString()
        {
            return Name;
        }
    }

    public static readonly Send[] Sends = {
        // Two texts: no label, and no value since it is negative.
        new Send { Name = "event of two texts",
                   Call = () => GameAnalytics.SendEvent(GameAnalytics.Definition(0)),
                   Expected = () => Event(GameAnalytics.Definition(0)[0], GameAnalytics.Definition(0)[1]) },
        new Send { Name = "event of three texts",
                   Call = () => GameAnalytics.SendEvent(GameAnalytics.Definition(5)),
                   Expected = () => Event(GameAnalytics.Definition(5)[0], GameAnalytics.Definition(5)[1]) +
                                    "&el=" + Escaped(GameAnalytics.Definition(5)[2]) },
        new Send { Name = "single text",
                   Call = () => GameAnalytics.SendSingleTextHit(GameAnalytics.Definition(10)),
                   Expected = () => "t=screenview&cd=" + Escaped(GameAnalytics.Definition(10)[2]) },
        // The placeholder goes only when there is an extra text.
        new Send { Name = "triple text without extra",
                   Call = () => GameAnalytics.SendTripleTextHit(GameAnalytics.Definition(22), ""),
                   Expected = () => Social(GameAnalytics.Definition(22)[0], GameAnalytics.Definition(22)[1],
                                           GameAnalytics.Placeholder) },
        new Send { Name = "triple text with extra",
                   Call = () =>
                       GameAnalytics.SendTripleTextHit(GameAnalytics.Definition(22), "https://127.0.0.1/a b"),
                   Expected = () => Social(GameAnalytics.Definition(22)[0], GameAnalytics.Definition(22)[1],
                                           "https://127.0.0.1/a b") },
        new Send { Name = "triple text without placeholder",
                   Call = () => GameAnalytics.SendTripleTextHit(GameAnalytics.Definition(20), "extra"),
                   Expected = () => Social(GameAnalytics.Definition(20)[0], GameAnalytics.Definition(20)[1],
                                           GameAnalytics.Definition(20)[2]) },
        // The dimension's or metric's index goes, not its name, then the facade's fixed text.
        new Send { Name = "custom dimension",
                   Call = () =>
                       GameAnalytics.SendCustomDimension(GameAnalytics.AllianceDimension, "North Pact"),
                   Expected = () =>
                       "t=screenview&cd1=" + Escaped("North Pact") + "&" + Parameter("dimensionParameter") },
        new Send { Name = "custom metric",
                   Call = () => GameAnalytics.SendCustomMetric(GameAnalytics.OpponentsMetric, 5),
                   Expected = () => "t=screenview&cm1=5&" + Parameter("metricParameter") },
    };

    // Each send twice: the same hit both times, since no send alters the definitions.
    [TestCaseSource("Sends")]
    public void EachSendBuildsItsHitFromTheDefinitionAndLeavesItAlone(Send send)
    {
        List<string[]> before = new List<string[]>();
        for (int i = 0; i < GameAnalytics.DefinitionCount; i++)
            before.Add((string[])GameAnalytics.Definition(i).Clone());
        send.Call();
        send.Call();
        string expected = send.Expected();
        CollectionAssert.AreEqual(new[] { expected, expected }, Hits());
        for (int i = 0; i < GameAnalytics.DefinitionCount; i++)
            CollectionAssert.AreEqual(before[i], GameAnalytics.Definition(i), "definition " + i);
    }

    [Test]
    public void ADisabledClientGetsNoCustomDimensionOrMetric()
    {
        client.SetDisabled(true);
        GameAnalytics.SendCustomDimension(GameAnalytics.AllianceDimension, "North Pact");
        GameAnalytics.SendCustomMetric(GameAnalytics.OpponentsMetric, 5);
        GameAnalytics.SendEvent(GameAnalytics.Definition(0));
        CollectionAssert.IsEmpty(Hits());
    }

    [Test]
    public void TheDefinitionsHaveTheTableShape()
    {
        for (int i = 0; i < GameAnalytics.DefinitionCount; i++)
        {
            string[] definition = GameAnalytics.Definition(i);
            Assert.That(definition.Length, Is.InRange(2, 3), "definition " + i);
            Assert.AreEqual(i < 8 ? GameAnalytics.Definition(0)[0] : definition[0], definition[0],
                            "group 1 shares its category");
        }
        // Groups 3 and 4 open with the placeholder, and their categories are labels of group 2.
        Assert.AreEqual(GameAnalytics.Placeholder, GameAnalytics.Definition(19)[2]);
        Assert.AreEqual(GameAnalytics.Placeholder, GameAnalytics.Definition(22)[2]);
        List<string> views = new List<string>();
        for (int i = 8; i < 19; i++)
            views.Add(GameAnalytics.Definition(i)[2]);
        CollectionAssert.Contains(views, GameAnalytics.Definition(19)[0]);
        CollectionAssert.Contains(views, GameAnalytics.Definition(22)[0]);
        // Group 3 shares its category and action; group 4 has a category and action of its own.
        for (int i = 20; i < 22; i++)
        {
            Assert.AreEqual(GameAnalytics.Definition(19)[0], GameAnalytics.Definition(i)[0]);
            Assert.AreEqual(GameAnalytics.Definition(19)[1], GameAnalytics.Definition(i)[1]);
        }
        for (int i = 0; i < 22; i++)
        {
            CollectionAssert.DoesNotContain(GameAnalytics.Definition(i).Take(2),
                                            GameAnalytics.Definition(22)[0]);
            CollectionAssert.DoesNotContain(GameAnalytics.Definition(i).Take(2),
                                            GameAnalytics.Definition(22)[1]);
        }
    }
}
}
