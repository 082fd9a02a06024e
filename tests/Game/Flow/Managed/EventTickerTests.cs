using System.Collections.Generic;
using NUnit.Framework;
using Toolkit2DTests;
using VornaEngine;

namespace Game.FlowTests
{
// The event ticker's queue and timing, and the alliance news. Frames of a two-hundredth of a
// real second: each wait overruns by at most one frame.
[TestFixture]
public class EventTickerTests
{
    const double Frame = 0.005;
    FlowRig rig;
    LogRecorder log;
    GameController controller;

    [SetUp]
    public void Start()
    {
        rig = new FlowRig();
        rig.frameSeconds = Frame;
        log = new LogRecorder();
        controller = rig.Add<GameController>(rig.Make("Controller"));
        controller.tickerTexts = new[] { rig.Label("TickerTitle", ""), rig.Label("TickerText", "") };
    }

    [TearDown]
    public void Stop()
    {
        log.Dispose();
        rig.Dispose();
    }

    static string StrikeMessage(string subject)
    {
        return subject + ((Dictionary<string, object>)GameTexts.Section("flow")["tickerTexts"])["1"];
    }

    // Typing and hold in game seconds, the fade in real ones.
    static double Shown(string message, double scale)
    {
        return (0.3 + (message.Length + 1) * 0.05 + 2.0) / scale + 2.0;
    }

    // The real seconds until the queue holds fewer entries than now.
    double UntilShorter()
    {
        int count = controller.eventQueue.Count;
        return rig.RunUntil(() => controller.eventQueue.Count < count, 60.0);
    }

    [Test]
    public void EventsQueuedInOneFrameShowOneAfterAnother()
    {
        string[] subjects = { "Aria", "Borel", "Castra" };
        foreach (string subject in subjects)
            controller.EnqueueEvent(subject, "", 1);
        foreach (string subject in subjects)
        {
            string message = StrikeMessage(subject);
            double expected = Shown(message, 1.0);
            string typedOut = message + GameTexts.Get("flow", "cursor");
            double typed = rig.RunUntil(() => controller.tickerTexts[1].text == typedOut, 10.0);
            Assert.Greater(typed, 0.0, subject);
            double took = typed + UntilShorter();
            Assert.That(took, Is.InRange(expected - Frame, expected + 0.25), subject);
        }
        Assert.AreEqual(0, log.Count(LogRecorder.ErrorType), log.All);
    }

    [Test]
    public void AtThreeTimesTheSpeedOnlyTheFadeKeepsItsRealTime()
    {
        Time.timeScale = GameController.FastSpeed;
        controller.EnqueueEvent("Aria", "", 1);
        double expected = Shown(StrikeMessage("Aria"), GameController.FastSpeed);
        Assert.That(UntilShorter(), Is.InRange(expected - Frame, expected + 0.25));
    }

    // The game slows from triple speed to the pause during the fade: the frame of the change ran
    // at triple speed, and the fade still ends two real seconds after the hold.
    [Test]
    public void TheFadeKeepsItsRealLengthAcrossAChangeOfSpeed()
    {
        Time.timeScale = GameController.FastSpeed;
        controller.EnqueueEvent("Aria", "", 1);
        string message = StrikeMessage("Aria");
        double untilFade = (0.3 + (message.Length + 1) * 0.05 + 2.0) / GameController.FastSpeed;
        rig.RunReal(untilFade + 0.5);
        Assert.That(controller.tickerTexts[1].color.a, Is.InRange(0.7f, 0.8f), "a quarter faded");
        rig.SpeedChangeFrame(GameController.FastSpeed, GameController.PausedSpeed);
        Assert.Greater(controller.tickerTexts[1].color.a, 0.5f, "the change frame takes one frame's share");
        double rest = UntilShorter();
        Assert.That(rest, Is.InRange(1.5 - 3 * Frame, 1.5 + 0.25));
    }

    [Test]
    public void ALateNoticeIsDroppedWhileALateStrikeStillShows()
    {
        controller.eventQueue.Enqueue(
            new QueuedEvent { subject = "Late", detail = "7", kind = 4, posted = rig.Wall.AddSeconds(-9) });
        controller.StartCoroutine(controller.ProcessEventQueue());
        Assert.AreEqual(0, controller.eventQueue.Count, "dropped at once");
        Assert.AreEqual("", controller.tickerTexts[1].text);

        controller.eventQueue.Enqueue(
            new QueuedEvent { subject = "Old", kind = 1, posted = rig.Wall.AddSeconds(-60) });
        controller.StartCoroutine(controller.ProcessEventQueue());
        rig.RunReal(1.0);
        Assert.AreEqual(1, controller.eventQueue.Count);
        StringAssert.StartsWith("Old", controller.tickerTexts[1].text);
    }

    [Test]
    public void AnEventQueuedAfterTheQueuesWereClearedIsShownToItsEnd()
    {
        controller.EnqueueEvent("Aria", "", 1);
        rig.RunReal(1.0);
        controller.ClearQueues();
        controller.EnqueueEvent("Borel", "", 1);
        double expected = Shown(StrikeMessage("Borel"), 1.0);
        double took = UntilShorter();
        Assert.That(took, Is.InRange(expected - Frame, expected + 0.25),
                    "the old worker left the new entry alone");
        rig.RunReal(6.0);
        Assert.AreEqual(0, log.Count(LogRecorder.ErrorType), log.All);
    }

    [Test]
    public void NewsOfNoAllianceShowsTheDefaultNameAndKeepsThePicture()
    {
        plkSpriteCollectionData sprites = rig.Sprites("Old", GameNames.AlliancePicture1);
        controller.newsPicture = rig.Sprite(sprites, "NewsPicture");
        controller.newsText = rig.Label("NewsText", "");
        controller.EnqueueAllianceNews(0, true);
        rig.RunReal(2.0);
        Assert.AreEqual(GameTexts.Get("flow", "newsDefault") + GameTexts.Get("flow", "newsJoined"),
                        controller.newsText.text);
        Assert.AreEqual("Old", FlowRig.SpriteName(controller.newsPicture));
        Assert.IsTrue(controller.newsText.GetComponent<Renderer>().enabled);

        controller.EnqueueAllianceNews(1, false);
        rig.RunUntil(() => controller.newsQueue.Count < 2, 10.0);
        rig.RunReal(2.0);
        Assert.AreEqual(GameController.AllianceName(1) + GameTexts.Get("flow", "newsLeft"),
                        controller.newsText.text);
        Assert.AreEqual(GameNames.AlliancePicture1, FlowRig.SpriteName(controller.newsPicture));
        Assert.That(controller.newsPicture.color.a, Is.AtLeast(0.99999f),
                    "the picture fades only in the second half");
        rig.RunGame(GameController.NewsSeconds);
        Assert.AreEqual(0, controller.newsQueue.Count);
        Assert.IsFalse(controller.newsText.GetComponent<Renderer>().enabled);
    }
}
}
