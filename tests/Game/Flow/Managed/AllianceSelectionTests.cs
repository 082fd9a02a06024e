using System.Collections.Generic;
using AI;
using NUnit.Framework;
using Toolkit2DTests;
using VornaEngine;

namespace Game.FlowTests
{
// The alliance choosers, the selection screen's buttons and bars, the opponent count, the game
// start's report and the alliance card.
[TestFixture]
public class AllianceSelectionTests
{
    FlowRig rig;
    LogRecorder log;
    GameController controller;
    ProgressRecord progress;

    [SetUp]
    public void Start()
    {
        rig = new FlowRig();
        log = new LogRecorder();
        controller = rig.Add<GameController>(rig.Make("Controller"));
        progress = rig.Make("Progress").AddComponent<ProgressRecord>();
        controller.progress = progress;
        controller.allianceOrder = new[] {
            Alliance.Name.Alliance1,  Alliance.Name.Alliance4,  Alliance.Name.Alliance3,
            Alliance.Name.Alliance5,  Alliance.Name.Alliance6,  Alliance.Name.Alliance2,
            Alliance.Name.Alliance7,  Alliance.Name.Alliance8,  Alliance.Name.Alliance9,
            Alliance.Name.Alliance10, Alliance.Name.Alliance11,
        };
    }

    [TearDown]
    public void Stop()
    {
        log.Dispose();
        rig.Dispose();
    }

    void UnlockAll()
    {
        for (int a = 4; a <= GameController.AllianceCount; a++)
        {
            for (int f = 0; f < ProgressRecord.FlagCount && !progress.IsAllianceUnlocked(a); f++)
                progress.flags[f] = true;
        }
    }

    [Test]
    public void WithoutUnlocksTheChoosersVisitTheFirstThreeInTheirOrder()
    {
        List<int> visited = new List<int>();
        for (int i = 0; i < 4; i++)
        {
            controller.NextAlliance();
            visited.Add(controller.selectedAlliance);
        }
        CollectionAssert.AreEqual(new[] { 3, 2, 1, 3 }, visited);
        controller.PreviousAlliance();
        Assert.AreEqual(1, controller.selectedAlliance);
    }

    [Test]
    public void AnOrderWithoutAnUnlockedAllianceStopsAfterOneRound()
    {
        controller.allianceOrder = new[] { Alliance.Name.Alliance4, Alliance.Name.Alliance5 };
        Assert.AreEqual(Alliance.Name.Alliance4, controller.CycleAlliance(true));
        Assert.AreEqual(1, log.Count(LogRecorder.ErrorType, "no unlocked alliance"), log.All);
    }

    [Test]
    public void AnAllianceLightsItsButtonAndItsStartTechnology()
    {
        plkSpriteCollectionData sprites =
            rig.Sprites(GameNames.AllianceButtonSprite, GameNames.AllianceButtonSelectedSprite,
                        GameNames.BarUnlitSprite, GameNames.BarLitSprite);
        controller.allianceButtons = new plkBaseSprite[GameController.AllianceCount];
        for (int k = 0; k < controller.allianceButtons.Length; k++)
            controller.allianceButtons[k] = rig.Sprite(sprites, "Button" + k);
        controller.startTechBars = new plkBaseSprite[GameController.StartTechBarCount];
        for (int i = 0; i < controller.startTechBars.Length; i++)
            controller.startTechBars[i] = rig.Sprite(sprites, "Bar" + i);
        controller.ShowAllianceDetails(4);

        for (int k = 0; k < controller.allianceButtons.Length; k++)
            Assert.AreEqual(k == 6 ? GameNames.AllianceButtonSelectedSprite : GameNames.AllianceButtonSprite,
                            FlowRig.SpriteName(controller.allianceButtons[k]), "button " + k);
        int[] lit = { 0, 1, 2, 5, 6, 10 };
        for (int i = 0; i < controller.startTechBars.Length; i++)
            Assert.AreEqual(System.Array.IndexOf(lit, i) >= 0 ? GameNames.BarLitSprite
                                                              : GameNames.BarUnlitSprite,
                            FlowRig.SpriteName(controller.startTechBars[i]), "bar " + i);

        // Each button carries its alliance's flag, which dims with a locked alliance's square.
        plkBaseSprite[] flags = new plkBaseSprite[controller.allianceButtons.Length];
        for (int k = 0; k < flags.Length; k++)
        {
            flags[k] = rig.Sprite(sprites, "Flag" + k);
            flags[k].transform.parent = controller.allianceButtons[k].transform;
        }
        controller.RefreshAllianceButtons();
        Assert.AreEqual(1f, controller.allianceButtons[GameController.ButtonOfAlliance(2)].color.a);
        Assert.AreEqual(1f, flags[GameController.ButtonOfAlliance(2)].color.a);
        Assert.Less(controller.allianceButtons[GameController.ButtonOfAlliance(4)].color.a, 1f, "locked");
        Assert.AreEqual(controller.allianceButtons[GameController.ButtonOfAlliance(4)].color.a,
                        flags[GameController.ButtonOfAlliance(4)].color.a, "a locked alliance's flag");
    }

    [Test]
    public void TheOpponentCountStaysBetweenItsLimits()
    {
        controller.opponentText = rig.Label("Opponents", "");
        controller.SetGameState(1);
        Assert.AreEqual(GameController.AllianceScreen, controller.currentScreen);
        Assert.AreEqual(1, controller.selectedAlliance);
        Assert.AreEqual(4, controller.maxOpponents, "three unlocked: 3 - 1 + 2");
        controller.IncreaseOpponents();
        Assert.AreEqual(4, controller.opponentCount);
        Assert.AreEqual("4", controller.opponentText.text);
        controller.opponentCount = 2;
        controller.DecreaseOpponents();
        Assert.AreEqual(2, controller.opponentCount);

        UnlockAll();
        Assert.AreEqual(11, progress.CountUnlockedAlliances());
        controller.SetGameState(1);
        Assert.AreEqual(GameController.MaxOpponents, controller.maxOpponents);
    }

    [Test]
    public void AGameStartReportsRestartAllianceAndOpponents()
    {
        Dictionary<string, string> parameters = GameController.GameStartParameters(false, 10, 5);
        Assert.AreEqual("False", parameters[GameTexts.Get("flow", "restartKey")]);
        Assert.AreEqual("Alliance10", parameters[GameTexts.Get("flow", "allianceKey")]);
        Assert.AreEqual("5", parameters[GameTexts.Get("flow", "opponentsKey")]);
        Assert.AreEqual("True",
                        GameController.GameStartParameters(true, 1, 2)[GameTexts.Get("flow", "restartKey")]);
    }

    [TestCase(1f, 0.9, 0.2)]
    [TestCase(3f, 0.25, 0.15)]
    public void TheCardsPictureFadesInOverOneGameSecond(float scale, double before, double after)
    {
        plkSpriteCollectionData sprites = rig.Sprites(GameNames.AlliancePicture1, GameNames.AlliancePicture4);
        controller.cardPicture = rig.Sprite(sprites, "CardPicture");
        controller.cardPanel = rig.Make("Card").transform;
        controller.cardPanel.localPosition = GameController.HiddenPanel;
        Time.timeScale = scale;
        controller.StartCoroutine(GameController.ShowAllianceCard(controller, 4));
        Assert.AreEqual(Vector3.Zero, controller.cardPanel.localPosition);
        Assert.AreEqual(GameNames.AlliancePicture4, FlowRig.SpriteName(controller.cardPicture));
        rig.RunReal(before);
        Assert.IsFalse(controller.cardShown);
        rig.RunReal(after);
        Assert.IsTrue(controller.cardShown);
        Assert.That(controller.cardPicture.color.a, Is.AtLeast(0.9f));
        controller.OnCloseAllianceCard();
        Assert.AreEqual(GameController.HiddenPanel, controller.cardPanel.localPosition);
    }
}
}
