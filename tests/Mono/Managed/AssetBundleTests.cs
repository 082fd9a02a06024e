using System;
using System.Collections.Generic;
using NUnit.Framework;
using CoroutineScripts;
using Calls = VornaEngine.Tests.ScriptComponentCalls;

namespace VornaEngine.Tests
{
// Asset bundles that scripts load from web streams, downloaded from a loopback server of the
// tests' own or handed over as bytes: what they find in them, what is refused, and unloading.
[TestFixture]
public class AssetBundleTests
{
    const string Found = "hello from the bundle|goodbye from the bundle|no texture|TrueFalse";

    string server;
    AssetBundleLoader loader;

    [SetUp]
    public void Start()
    {
        server = WWWCalls.StartServer();
        AssetBundleCalls.Begin();
        int gameObject = TestScene.NewGameObject("loader");
        loader = (AssetBundleLoader)Calls.AddScript(gameObject, "CoroutineScripts", "AssetBundleLoader");
        Frames.Run(1);
        Frames.Begin();
    }

    [TearDown]
    public void Stop()
    {
        EngineState.StopLogCapture();
        foreach (Object bundle in Resources.FindObjectsOfTypeAll(typeof(AssetBundle)))
            ((AssetBundle)bundle).Unload(true);
        TestScene.Clear();
        AssetBundleCalls.End();
        WWWCalls.StopServer();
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

    // The bundle of the bytes once the request is done (at most 1000 frames).
    static AssetBundle Made(byte[] bytes)
    {
        AssetBundleCreateRequest request = AssetBundle.CreateFromMemory(bytes);
        for (int frame = 0; frame < 1000 && !AssetBundleCalls.IsDone(request); frame++)
        {
            WWWCalls.DeliverReports();
            Frames.Run(1);
        }
        Assert.IsTrue(AssetBundleCalls.IsDone(request), "the request did not end");
        return request.assetBundle;
    }

    static string Logged()
    {
        return string.Join("\n", EngineState.LoggedMessages());
    }

    [TestCase("greetings.vornaweb")]
    [TestCase("greetings-raw.vornaweb")]
    public void AScriptLoadsABundleDownloadedAsAWebStream(string file)
    {
        loader.StartCoroutine(loader.FromWebStream("web", server + "/files/" + file));
        List<string> trace = RunUntil(1);
        Assert.AreEqual(1, trace.Count);
        StringAssert.EndsWith(" web " + Found, trace[0]);
    }

    [TestCase(true)]
    [TestCase(false)]
    public void AScriptLoadsABundleFromMemory(bool compressed)
    {
        loader.StartCoroutine(loader.FromMemory("memory", AssetBundleCalls.BundleBytes(compressed, ""), true));
        CollectionAssert.AreEqual(new[] { "0:between memory start" }, Frames.Take());
        List<string> trace = RunUntil(1);
        Assert.AreEqual(1, trace.Count);
        StringAssert.EndsWith(" memory " + Found, trace[0]);
        Assert.AreEqual("greetings", loader.bundle.name);
    }

    // Bytes that are not a web-stream file give a request that is done at once, without a bundle.
    [Test]
    public void BytesThatAreNoWebStreamMakeNoBundle()
    {
        EngineState.StartLogCapture();
        AssetBundleCreateRequest request = AssetBundle.CreateFromMemory(new byte[] { 1, 2, 3 });
        Assert.IsTrue(AssetBundleCalls.IsDone(request));
        Assert.IsNull(request.assetBundle);
        StringAssert.Contains("are not an asset bundle", Logged());
        Assert.Throws<ArgumentNullException>(() => AssetBundle.CreateFromMemory(null));
        loader.StartCoroutine(loader.FromMemory("junk", new byte[64], true));
        List<string> trace = RunUntil(2);
        Assert.AreEqual(2, trace.Count);
        StringAssert.EndsWith(" junk no bundle", trace[1]);
    }

    [Test]
    public void ABundleOfAnotherEngineVersionLoadsOnlyWithoutCompatibilityChecks()
    {
        byte[] other = AssetBundleCalls.BundleBytes(true, "0.0.1");
        EngineState.StartLogCapture();
        loader.StartCoroutine(loader.FromMemory("checked", other, true));
        List<string> trace = RunUntil(2);
        StringAssert.EndsWith(" checked no bundle", trace[trace.Count - 1]);
        StringAssert.Contains("built by engine version 0.0.1", Logged());
        loader.StartCoroutine(loader.FromMemory("unchecked", other, false));
        trace = RunUntil(2);
        StringAssert.EndsWith(" unchecked " + Found, trace[trace.Count - 1]);
    }

    [TestCase("greeting.txt", "is no web-stream file")]
    [TestCase("greetings-cut.vornaweb", "made no asset bundle")]
    public void DownloadsThatAreNoWholeBundleMakeNone(string file, string reason)
    {
        EngineState.StartLogCapture();
        loader.StartCoroutine(loader.FromWebStream("web", server + "/files/" + file));
        List<string> trace = RunUntil(1);
        Assert.AreEqual(1, trace.Count);
        StringAssert.EndsWith(" web no bundle", trace[0]);
        StringAssert.Contains(reason, Logged());
    }

    // The file names come from the download: none may reach into a folder or pass for one of the
    // player's own files (the test data folder holds "resources.assets").
    [TestCase("../CAB-greetings")]
    [TestCase("Bundles/CAB-greetings")]
    [TestCase(".CAB-greetings")]
    [TestCase("Resources.ASSETS")]
    [TestCase("Library:vorna default resources")]
    public void BundleFilesNamedLikeFoldersOrThePlayersOwnFilesAreRefused(string fileName)
    {
        EngineState.StartLogCapture();
        Assert.IsNull(Made(AssetBundleCalls.BundleBytes(false, "", fileName)));
        StringAssert.Contains("file name \"" + fileName + "\" is refused", Logged());
    }

    [Test]
    public void UnloadingLetsTheFilesGoAndWithAllLoadedObjectsTheAssetsToo()
    {
        byte[] bytes = AssetBundleCalls.BundleBytes(true, "");
        AssetBundle bundle = Made(bytes);
        Assert.IsNotNull(bundle);
        TextAsset greeting = (TextAsset)bundle.Load("greeting");
        EngineState.StartLogCapture();
        Assert.IsNull(Made(bytes), "a second bundle of the same files");
        StringAssert.Contains("\"CAB-greetings\" is loaded already", Logged());
        EngineState.StopLogCapture();

        bundle.Unload(false);
        Assert.IsFalse(EngineState.IsAlive(bundle));
        Assert.IsTrue(EngineState.IsAlive(greeting));
        Assert.AreEqual("hello from the bundle", greeting.text);

        AssetBundle again = Made(bytes);
        Assert.IsNotNull(again, "the files were let go");
        TextAsset farewell = (TextAsset)again.Load("farewell");
        again.Unload(true);
        Assert.IsFalse(EngineState.IsAlive(again));
        Assert.IsFalse(EngineState.IsAlive(farewell));
        Object.DestroyImmediate(greeting, true);
    }
}
}
