using System.Collections.Generic;
using NUnit.Framework;
using Toolkit2DTests;
using VornaEngine;

namespace Game.FlowTests
{
// The help pages' seen flags and the lists that show nothing. The pages shown one after another
// in the message dialog are the player session's (the dialog is a prefab of the game's data).
[TestFixture]
public class HelpPagesTests
{
    FlowRig rig;
    GameController controller;
    StringTables pages;

    [SetUp]
    public void Start()
    {
        rig = new FlowRig();
        controller = rig.Make("Controller").AddComponent<GameController>();
        SceneBootstrap bootstrap = rig.Make("Bootstrap").AddComponent<SceneBootstrap>();
        bootstrap.gameController = controller;
        pages = StringTables.Instance;
        pages.ResetPages();
    }

    [TearDown]
    public void Stop()
    {
        pages.ResetPages();
        rig.Dispose();
        SceneBootstrap.Instance = null;
    }

    [Test]
    public void PageKeysCountFromZero()
    {
        Assert.AreEqual(GameNames.HelpPageKeyPrefix + "0" + GameNames.HelpPageKeySuffix,
                        StringTables.PageKey(0));
        Assert.AreEqual(StringTables.PageCount, StringTables.pageTitles.Length);
        Assert.AreEqual(StringTables.PageCount, StringTables.pageTexts.Length);
    }

    [Test]
    public void ASeenPageStaysSeenUntilTheHelpIsReset()
    {
        pages.MarkPageSeen(3);
        Assert.IsFalse(pages.IsUnseen(3));
        Assert.AreEqual(0, CloudPrefs.GetInt(StringTables.PageKey(2), 1));
        pages.Init();
        Assert.IsFalse(pages.IsUnseen(3), "read back from the preferences");

        pages.ResetPages();
        Assert.IsTrue(pages.IsUnseen(3));
        Assert.IsFalse(PlayerPrefs.HasKey(StringTables.PageKey(2)));
        pages.Init();
        Assert.IsTrue(pages.IsUnseen(3), "also on the next run");
        Assert.IsFalse(pages.IsUnseen(0));
        Assert.IsFalse(pages.IsUnseen(StringTables.PageCount + 1));
    }

    [Test]
    public void AListWithASeenPageShowsNothing()
    {
        pages.MarkPageSeen(2);
        controller.StartCoroutine(pages.ShowPagesAnimated(new[] { 1, 2, 3 }, true));
        rig.RunReal(0.5);
        Assert.IsFalse(controller.isPaused, "no pause");
        Assert.IsNull(SceneBootstrap.Instance.dialogInstance);

        pages.MarkPageSeen(8);
        pages.ShowPages(new[] { 8, 9 }, true);
        Assert.IsFalse(controller.isPaused);
        Assert.IsNull(SceneBootstrap.Instance.dialogInstance);
    }

    // This host's resources hold no dialog prefab: the dialog that could not come is gone at once
    // for its handlers, named in the log, and closed as by its button, so the list goes on and the
    // game leaves its pause.
    [Test]
    public void WithoutTheDialogPrefabAPageListIsLoggedAndLeavesNoPause()
    {
        var shown = new List<bool>();
        SceneBootstrap.Instance.dialogShownChanged += (sender, args) => shown.Add(args.shown);
        using (LogRecorder log = new LogRecorder())
        {
            pages.ShowPages(new[] { 4, 5 }, true);
            string path = SceneBootstrap.Instance.familyMarkerAbsent ? GameNames.MessageDialogPrefabB
                                                                     : GameNames.MessageDialogPrefabA;
            Assert.AreEqual(2, log.Count(LogRecorder.ErrorType, path), log.All);
        }
        CollectionAssert.AreEqual(new[] { true, false, true, false }, shown);
        Assert.IsNull(SceneBootstrap.Instance.dialogInstance);
        Assert.IsFalse(controller.isPaused);
        Assert.AreEqual(GameController.NormalSpeed, Time.timeScale);
        Assert.IsFalse(pages.IsUnseen(4));
        Assert.IsFalse(pages.IsUnseen(5));
    }

    // Each set-up answers one press, with the label the button shows.
    [Test]
    public void TheDialogAnswersOnePressWithItsButtonLabel()
    {
        GameObject root = rig.Make("Dialog");
        MessageDialog dialog = root.AddComponent<MessageDialog>();
        dialog.buttonText = rig.Label("Label", "");
        dialog.button = root.AddComponent<plkUIItem>();
        var answers = new List<string>();
        dialog.Setup("Title", "Text", "Got It", null, label => answers.Add(label));
        Assert.AreEqual("got it", dialog.buttonText.text);
        dialog.OnButton(dialog.button);
        dialog.OnButton(dialog.button);
        CollectionAssert.AreEqual(new[] { "got it" }, answers);
    }
}
}
