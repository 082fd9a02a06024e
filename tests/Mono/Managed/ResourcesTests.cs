using System;
using NUnit.Framework;

namespace VornaEngine.Tests
{
[TestFixture]
public class ResourcesTests
{
    [TearDown]
    public void StopCapture()
    {
        EngineState.StopLogCapture();
        EngineState.RemoveFileResources();
    }

    [Test]
    public void LoadFindsTheLowerCaseEntryForAnyCase()
    {
        Object stored = EngineState.AddTextResource("texts/greeting", "hello");
        Assert.AreSame(stored, Resources.Load("Texts/GREETING", typeof(TextAsset)));
        Assert.AreSame(stored, Resources.Load("texts/greeting"));
        Assert.AreEqual("hello", ((TextAsset)Resources.Load("texts/greeting", typeof(TextAsset))).text);
    }

    [Test]
    public void LoadAnswersNullForNothingOfTheType()
    {
        EngineState.AddTextResource("texts/typed", "x");
        EngineState.StartLogCapture();
        Assert.IsNull(Resources.Load("texts/missing", typeof(TextAsset)));
        // A stored object of another type is not handed to a caller that did not ask for it.
        Assert.IsNull(Resources.Load("texts/typed", typeof(Texture)));
        Assert.AreEqual(0, EngineState.LoggedMessages().Length);
    }

    [Test]
    public void LoadWithoutATypeRaises()
    {
        NullReferenceException thrown =
            Assert.Throws<NullReferenceException>(() => Resources.Load("texts/any", null));
        Assert.AreEqual("(null)", thrown.Message);
    }

    [Test]
    public void UnloadAssetDeletesTheAssetAndIgnoresNull()
    {
        Object stored = EngineState.AddTextResource("texts/unloaded", "gone");
        Resources.UnloadAsset(stored);
        Assert.IsFalse(EngineState.IsAlive(stored));
        Assert.IsNull(Resources.Load("texts/unloaded"));
        Assert.DoesNotThrow(() => Resources.UnloadAsset(null));
    }

    [Test]
    public void AnUnloadedFileAssetIsReadAgainFromItsFile()
    {
        EngineState.AddFileResource("texts/filed", "resources.assets", 1);
        TextAsset first = (TextAsset)Resources.Load("texts/filed", typeof(TextAsset));
        Assert.IsNotNull(first);
        Assert.AreEqual("read from the file", first.text);

        // The next reference through the old handle reads it again.
        Resources.UnloadAsset(first);
        Assert.AreEqual("read from the file", first.text);

        // So does the next load: a new object, equal to the one unloaded.
        Resources.UnloadAsset(first);
        TextAsset again = (TextAsset)Resources.Load("texts/filed", typeof(TextAsset));
        Assert.IsNotNull(again);
        Assert.AreNotSame(first, again);
        Assert.AreEqual(first, again);
        Assert.IsTrue(first == again);
        Assert.AreEqual("read from the file", again.text);
    }

    [Test]
    public void FindObjectsOfTypeAllFindsAssets()
    {
        Object stored = EngineState.AddTextResource("texts/found", "found");
        Assert.Contains(stored, Resources.FindObjectsOfTypeAll(typeof(TextAsset)));
        EngineState.StartLogCapture();
        Assert.IsNull(Resources.FindObjectsOfTypeAll(typeof(string)));
        Assert.AreEqual(1, EngineState.LoggedMessages().Length);
    }

    [Test]
    public void UnloadAssetRefusesSceneObjects()
    {
        Object gameObject = EngineState.NewGameObject();
        EngineState.StartLogCapture();
        Resources.UnloadAsset(gameObject);
        Assert.IsTrue(EngineState.IsAlive(gameObject));
        Assert.AreEqual(1, EngineState.LoggedMessages().Length);
        StringAssert.StartsWith("UnloadAsset may only be used on individual assets",
                                EngineState.LoggedMessages()[0]);
        EngineState.DestroyNow(gameObject);
    }
}
}
