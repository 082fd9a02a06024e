using System.Collections.Generic;
using NUnit.Framework;
using CoroutineScripts;
using Calls = VornaEngine.Tests.ScriptComponentCalls;

namespace VornaEngine.Tests
{
[TestFixture]
public class WWWCoroutineTests
{
    string server;

    [SetUp]
    public void Start()
    {
        server = WWWCalls.StartServer();
        Frames.Begin();
    }

    [TearDown]
    public void Stop()
    {
        TestScene.Clear();
        WWWCalls.StopServer();
    }

    static WWWCoroutineHost NewHost(string name)
    {
        int gameObject = TestScene.NewGameObject(name);
        WWWCoroutineHost host =
            (WWWCoroutineHost)Calls.AddScript(gameObject, "CoroutineScripts", "WWWCoroutineHost");
        Frames.Run(1);
        Frames.Begin();
        return host;
    }

    // Frames until the trace holds the expected number of lines (at most 1000 frames).
    static List<string> RunUntil(int lines)
    {
        List<string> trace = new List<string>();
        for (int frame = 0; frame < 1000 && trace.Count < lines; frame++)
        {
            WWWCalls.DeliverReports();
            Frames.Run(1);
            trace.AddRange(Frames.Take());
        }
        return trace;
    }

    [Test]
    public void ACoroutineResumesAfterTheUpdateOnceItsDownloadIsDone()
    {
        WWWCoroutineHost host = NewHost("download");
        host.StartCoroutine(host.Download("greeting", server + "/files/greeting.txt"));
        host.StartCoroutine(host.Download("missing", server + "/status/404"));
        CollectionAssert.AreEqual(new[] { "0:between greeting start", "0:between missing start" },
                                  Frames.Take());
        List<string> trace = RunUntil(2);
        CollectionAssert.AreEquivalent(
            new[] { "greeting resumed hello coroutine", "missing resumed 404: Not Found" },
            trace.ConvertAll(line => line.Substring(line.IndexOf(' ') + 1)));
        foreach (string line in trace)
            StringAssert.Contains(":afterUpdate ", line);
    }

    [Test]
    public void TwoCoroutinesCanWaitForOneDownload()
    {
        WWWCoroutineHost host = NewHost("shared");
        WWW www = new WWW(server + "/files/greeting.txt");
        host.StartCoroutine(host.Wait("first", www));
        host.StartCoroutine(host.Wait("second", www));
        Frames.Take();
        List<string> trace = RunUntil(2);
        Assert.AreEqual(2, trace.Count);
        StringAssert.EndsWith("first resumed done=True", trace[0]);
        StringAssert.EndsWith("second resumed done=True", trace[1]);
        www.Dispose();
    }

    [Test]
    public void ADisposedDownloadNeverResumesItsCoroutine()
    {
        WWWCoroutineHost host = NewHost("disposed");
        WWW www = new WWW(server + "/files/greeting.txt");
        www.Dispose();
        host.StartCoroutine(host.Wait("waiter", www));
        CollectionAssert.AreEqual(new[] { "0:between waiter start" }, Frames.Take());
        for (int frame = 0; frame < 20; frame++)
        {
            WWWCalls.DeliverReports();
            Frames.Run(1);
        }
        CollectionAssert.IsEmpty(Frames.Take());
    }

    [Test]
    public void ADestroyedBehaviourStopsWaitingForItsDownload()
    {
        WWWCoroutineHost host = NewHost("destroyed");
        WWW www = new WWW(server + "/files/greeting.txt?chunk=4&delay=50");
        host.StartCoroutine(host.Wait("waiter", www));
        Frames.Take();
        Calls.DestroyImmediately(host);
        for (int frame = 0; frame < 50 && !www.isDone; frame++)
        {
            WWWCalls.DeliverReports();
            Frames.Run(1);
        }
        Assert.IsTrue(www.isDone);
        Frames.Run(2);
        CollectionAssert.IsEmpty(Frames.Take());
        www.Dispose();
    }
}
}
