using NUnit.Framework;
using VornaEngine;

namespace Game.FlowTests
{
// The opening splash before the title screen and the title screen's intro.
[TestFixture]
public class TitleScreenTests
{
    FlowRig rig;
    GameController controller;

    [SetUp]
    public void Start()
    {
        rig = new FlowRig();
        controller = rig.Make("Controller").AddComponent<GameController>();
    }

    [TearDown]
    public void Stop()
    {
        rig.Dispose();
    }

    GuiOverlay Splash()
    {
        GuiOverlay splash = rig.Add<GuiOverlay>(rig.Make("Splash"));
        splash.gameController = controller;
        return splash;
    }

    [Test]
    public void TwoTapsSkipToTheSecondImageAndThenToTheTitleScreen()
    {
        GuiOverlay splash = Splash();
        rig.RunGame(0.5);
        splash.Skip();
        Assert.AreEqual(2f, splash.elapsed);
        rig.RunGame(0.1);
        Assert.AreEqual(1f, splash.layerAlpha[2], "the second image fully shown");
        Assert.AreNotEqual(2, controller.currentScreen);
        splash.Skip();
        rig.RunGame(FlowRig.FrameSeconds);
        Assert.AreEqual(2, controller.currentScreen, "the title screen asked for");
        Assert.IsTrue(splash.stateSent);
        rig.RunGame(FlowRig.FrameSeconds);
        Assert.IsTrue(splash == null, "the splash removed itself");
    }

    [Test]
    public void TheSplashCountsGameTime()
    {
        GuiOverlay splash = Splash();
        Time.timeScale = 0.5f;
        rig.RunReal(6.0);
        Assert.AreEqual(3f, splash.elapsed, 0.05f);
        Assert.IsFalse(splash.stateSent);
    }

    [TestCase(1024, 768, 1024, 1024, 0f, -128f, 1024f, 1024f)]
    [TestCase(640, 960, 1024, 768, -320f, 0f, 1280f, 960f)]
    [TestCase(1024, 768, 1024, 768, 0f, 0f, 1024f, 768f)]
    public void TheImageCoversTheScreenCutEquallyOnBothSides(int sw, int sh, int iw, int ih, float x, float y,
                                                             float w, float h)
    {
        Rect rect = GuiOverlay.ImageRect(sw, sh, iw, ih);
        Assert.AreEqual(x, rect.x, 1e-3f);
        Assert.AreEqual(y, rect.y, 1e-3f);
        Assert.AreEqual(w, rect.width, 1e-3f);
        Assert.AreEqual(h, rect.height, 1e-3f);
    }

    TitleIntro Intro(int lines)
    {
        TitleIntro intro = rig.Make("Intro").AddComponent<TitleIntro>();
        intro.gameController = controller;
        intro.introLines = new plkTextMesh[lines];
        for (int i = 0; i < lines; i++)
            intro.introLines[i] = rig.Label("Line" + i, "line " + i);
        plkSpriteCollectionData sprites =
            rig.Sprites(GameNames.TitleBackdropSprite, GameNames.TitleMarkerSprite);
        intro.backdrop = rig.Sprite(sprites, "Backdrop");
        intro.markers = new plkBaseSprite[] { rig.Sprite(sprites, "Marker") };
        intro.markerDelays = new[] { 10f };
        intro.closingText = rig.Label("Closing", "closing");
        intro.backdrop.GetComponent<Renderer>().enabled = false;
        intro.closingText.GetComponent<Renderer>().enabled = false;
        return intro;
    }

    [Test]
    public void TheRevealStartsAfterTheLinesAndTheClosingLineFollowsItsLastPass()
    {
        TitleIntro intro = Intro(3);
        intro.StartCoroutine(intro.Play());
        rig.RunGame(8.9);
        Assert.IsFalse(intro.backdrop.GetComponent<Renderer>().enabled);
        rig.RunGame(0.2);
        Assert.IsTrue(intro.backdrop.GetComponent<Renderer>().enabled, "3 x 2 + 3 seconds in");
        double shown = rig.RunUntil(() => intro.closingText.GetComponent<Renderer>().enabled, 20.0);
        Assert.That(shown, Is.InRange(14.8, 15.2));
        Assert.AreEqual(0.75f, intro.backdrop.color.a, 0.01f, "the last pass ran at 15 seconds");
    }

    [Test]
    public void AMarkerDropsInWithItsDelay()
    {
        TitleIntro intro = Intro(0);
        float s = intro.spriteScale;
        intro.Reveal(7.9f);
        Assert.AreEqual(2f * s, intro.markers[0].scale.y, 1e-4f);
        Assert.Less(intro.markers[0].color.a, 0f);
        intro.Reveal(8.5f);
        Assert.AreEqual(0.5f * s, intro.markers[0].scale.y, 1e-4f);
        intro.Reveal(9f);
        Assert.AreEqual(0.5f * s, intro.markers[0].scale.y, 1e-4f);
        Assert.That(intro.markers[0].color.a, Is.AtLeast(1f));
    }
}
}
