using AI;
using NUnit.Framework;
using VornaEngine;

namespace Game.FlowTests
{
// The technology panel drawn from the player's tree: the looks by level, the buy marker and its
// arrow side, and the purchase.
[TestFixture]
public class TechPanelTests
{
    FlowRig rig;
    GameController controller;
    plkSpriteCollectionData sprites;

    [SetUp]
    public void Start()
    {
        rig = new FlowRig();
        Native.StartPhysics();
        controller = rig.Add<GameController>(rig.Make("Controller"));
        controller.nationDialog = rig.Make(GameNames.NationDialogObject).AddComponent<NationEventDialog>();
        var names = new System.Collections.Generic.List<string> {
            GameNames.TechFrameOpenSprite,    GameNames.TechFrameDoneSprite,
            GameNames.BranchMarkerNextSprite, GameNames.BranchMarkerCompleteSprite,
            GameNames.ConnectorOpenSprite,    GameNames.ConnectorDoneSprite,
            GameNames.ConnectorWeaponSprite,  GameNames.WeaponMarkerBuildableSprite,
            GameNames.WeaponMarkerBusySprite,
        };
        for (int b = 0; b < 4; b++)
        {
            for (int l = 1; l <= 5; l++)
            {
                string bare = GameNames.TechIconPrefix + GameController.BranchLetter(b) + l;
                names.AddRange(
                    new[] { bare, bare + GameNames.ResearchedSuffix, bare + GameNames.PlainSuffix });
            }
        }
        for (int w = 1; w <= 2; w++)
        {
            string bare = GameNames.WeaponIconPrefix + w;
            names.AddRange(new[] { bare, bare + GameNames.ResearchedSuffix, bare + GameNames.PlainSuffix });
        }
        sprites = rig.Sprites(names.ToArray());
        controller.techIcons = new plkBaseSprite[20];
        controller.techFrames = new plkBaseSprite[20];
        controller.techMarkerPositions = new Vector3[20];
        for (int t = 0; t < 20; t++)
        {
            GameObject button = rig.Make("TechButton" + t);
            button.AddComponent<BoxCollider>();
            controller.techIcons[t] = rig.Sprite(sprites, "TechIcon" + t);
            controller.techIcons[t].transform.parent = button.transform;
            controller.techIcons[t].transform.position = new Vector3(t, 0f, 0f);
            controller.techFrames[t] = rig.Sprite(sprites, "TechFrame" + t);
            controller.techMarkerPositions[t] = new Vector3(t, 1f, 0f);
        }
        controller.branchMarkers = new plkBaseSprite[4];
        for (int b = 0; b < 4; b++)
        {
            controller.branchMarkers[b] = rig.Sprite(sprites, "BranchMarker" + b);
            controller.branchMarkers[b].gameObject.AddComponent<MeshRenderer>();
        }
        controller.techConnectors = new plkBaseSprite[8];
        for (int i = 0; i < 8; i++)
            controller.techConnectors[i] = rig.Sprite(sprites, "Connector" + i);
        controller.markerOnRight = new bool[20];
        controller.markerOnRight[2] = true;
        controller.buyMarker = rig.Make("BuyMarker");
        controller.buyArrow = rig.Make("BuyArrow", controller.buyMarker.transform);
        controller.techInfoTexts = new[] { rig.Label("TechTitle", ""), rig.Label("TechText", "") };
        controller.playerTechTree = new TechTree(new[] { 2, 5, 0, 0 });
    }

    [TearDown]
    public void Stop()
    {
        rig.Dispose();
    }

    [Test]
    public void TheIndexRunsFiveLevelsPerBranch()
    {
        Assert.AreEqual(0, GameController.TechIndex(0, 1));
        Assert.AreEqual(7, GameController.TechIndex(1, 3));
        Assert.AreEqual(19, GameController.TechIndex(3, 5));
    }

    [Test]
    public void ABranchShowsItsResearchedNextAndLaterLevels()
    {
        controller.RefreshTechTree();
        string[] expected = { "Tech_a1_done", "Tech_a2_done", "Tech_a3", "Tech_a4_plain", "Tech_a5_plain" };
        for (int l = 1; l <= 5; l++)
        {
            plkBaseSprite icon = controller.techIcons[l - 1];
            Assert.AreEqual(expected[l - 1], FlowRig.SpriteName(icon), "level " + l);
            Assert.AreEqual(l <= 3 ? 1f : 0.4f, icon.color.a, "level " + l);
        }
        Assert.AreEqual(GameNames.BranchMarkerNextSprite, FlowRig.SpriteName(controller.branchMarkers[0]));
        Assert.AreEqual(controller.techIcons[2].transform.position,
                        controller.branchMarkers[0].transform.position);

        // Branch 1 is complete.
        Assert.AreEqual("Tech_l5_done", FlowRig.SpriteName(controller.techIcons[9]));
        Assert.AreEqual(GameNames.BranchMarkerCompleteSprite,
                        FlowRig.SpriteName(controller.branchMarkers[1]));
        // The weapons draw last and give all eight connectors their look.
        for (int i = 0; i < 8; i++)
            Assert.AreEqual(GameNames.ConnectorWeaponSprite,
                            FlowRig.SpriteName(controller.techConnectors[i]));
    }

    [Test]
    public void OnlyTheNextTechnologyGetsTheBuyMarkerOnItsSide()
    {
        controller.techTitles[2] = "Third";
        controller.SelectTech(0, 3);
        Assert.IsTrue(controller.buyMarker.activeSelf);
        Assert.AreEqual(new Vector3(2f, 1f, 0f), controller.buyMarker.transform.position);
        Assert.AreEqual(GameController.ArrowRight, controller.buyArrow.transform.localPosition);
        Assert.AreEqual("Tech_a3_plain", FlowRig.SpriteName(controller.techIcons[2]), "the selected look");
        rig.RunReal(1.0);
        Assert.AreEqual("Third", controller.techInfoTexts[0].text);

        controller.SelectTech(0, 4);
        Assert.IsFalse(controller.buyMarker.activeSelf, "a later level cannot be bought yet");
        controller.SelectTech(2, 1);
        Assert.IsTrue(controller.buyMarker.activeSelf);
        Assert.AreEqual(GameController.ArrowLeft, controller.buyArrow.transform.localPosition);

        // A branch under research is closed: nothing changes.
        controller.playerTechTree.SetResearching(TechTree.Branches.Logistics);
        controller.SelectTech(1, 2);
        Assert.AreEqual(2, controller.selectedTechBranch);
        controller.RefreshTechTree();
        Assert.IsFalse(controller.techIcons[5].transform.parent.GetComponent<Collider>().enabled,
                       "closed levels take no taps");
    }

    [Test]
    public void AWeaponsArrowSideComesFromTheWeaponTable()
    {
        controller.playerTechTree = new TechTree(new[] { 5, 5, 0, 0 });
        Assert.AreEqual(TechTreeSuperWeapon.WeaponState.Available,
                        controller.playerTechTree.GetWeaponState(TechTreeSuperWeapon.WeaponTypes.Missile));
        controller.weaponIcons =
            new plkBaseSprite[] { rig.Sprite(sprites, "Weapon1"), rig.Sprite(sprites, "Weapon2") };
        controller.weaponMarkerPositions = new[] { new Vector3(0f, 5f, 0f), new Vector3(1f, 5f, 0f) };
        controller.weaponMarkerOnRight = new[] { true, false };
        controller.markerOnRight[1] = false;
        controller.SelectSuperWeapon(1);
        Assert.IsTrue(controller.buyMarker.activeSelf);
        Assert.AreEqual(GameController.ArrowRight, controller.buyArrow.transform.localPosition);
        Assert.AreEqual(1, controller.selectedWeapon);
        Assert.AreEqual(0.4f, controller.weaponIcons[1].color.a, "the locked bomber is dimmed");
        controller.SelectSuperWeapon(2);
        Assert.IsFalse(controller.buyMarker.activeSelf, "the bomber is locked");
    }

    // The player's launcher builds the missile: the bomber, buildable too, shows the busy marker
    // dimmed and badged; the missile its bare icon without the badge.
    [Test]
    public void AWeaponUnderConstructionLeavesTheOtherBusy()
    {
        AIManager manager = rig.Make("AIManager").AddComponent<AIManager>();
        manager.Scene = new FlowGameScene(controller);
        AIPlayer player = rig.Make("Player").AddComponent<AIPlayer>();
        player.startLevels = new[] { 5, 5, 5, 5 };
        try
        {
            player.StartDecision();
            controller.nationDialog.playerAlliance = player.Strategist;
            controller.playerTechTree = player.Strategist.TechTree;
            controller.weaponIcons =
                new plkBaseSprite[] { rig.Sprite(sprites, "Weapon1"), rig.Sprite(sprites, "Weapon2") };
            controller.weaponBadges = new Component[] { rig.Make("Badge1").AddComponent<MeshRenderer>(),
                                                        rig.Make("Badge2").AddComponent<MeshRenderer>() };
            FlowGameScene.LauncherOf(player.Strategist).Select(TechTreeSuperWeapon.WeaponTypes.Missile);
            controller.RefreshTechTree();

            Assert.AreEqual(GameNames.WeaponIconPrefix + "1", FlowRig.SpriteName(controller.weaponIcons[0]));
            Assert.AreEqual(1f, controller.weaponIcons[0].color.a);
            Assert.IsFalse(((Renderer)controller.weaponBadges[0]).enabled, "no badge on the one built");
            Assert.AreEqual(GameNames.WeaponIconPrefix + "2" + GameNames.PlainSuffix,
                            FlowRig.SpriteName(controller.weaponIcons[1]));
            Assert.AreEqual(0.4f, controller.weaponIcons[1].color.a);
            Assert.IsTrue(((Renderer)controller.weaponBadges[1]).enabled);
            // The bomber's marker is the branch marker of its index, in the busy look.
            Assert.AreEqual(GameNames.WeaponMarkerBusySprite,
                            FlowRig.SpriteName(controller.branchMarkers[1]));
            Assert.IsTrue(controller.branchMarkers[1].GetComponent<Renderer>().enabled);

            controller.SelectSuperWeapon(2);
            Assert.IsFalse(controller.buyMarker.activeSelf, "no second project while one runs");
        }
        finally
        {
            Alliance.ClearNamesInUse();
            DecisionMap.Instance.Reset(false);
        }
    }

    [Test]
    public void ConfirmingATechnologyReturnsToTheWar()
    {
        ShakeEffect camera = rig.Make("Camera").AddComponent<ShakeEffect>();
        camera.nearLimit = 10f;
        camera.farLimit = 500f;
        controller.cameraRig = camera;
        controller.savedCameraDistance = 250f;
        controller.nationDialog.inputLocked = true;
        controller.SelectTech(0, 3);
        controller.ConfirmTechChoice();
        Assert.IsFalse(controller.buyMarker.activeSelf);
        Assert.IsFalse(controller.nationDialog.inputLocked);
        Assert.AreEqual(250f, camera.goalDistance, 1e-3f);
        Assert.AreEqual(6, controller.currentScreen, "the war's screen");
    }

    // The panel's composed sprite names are fixed names of the game, so the level's sheet paints
    // each of them (the sheet may paint only the names GameNames.cs holds).
    [Test]
    public void EveryComposedIconNameIsAFixedName()
    {
        var fixedNames = new System.Collections.Generic.HashSet<string>();
        foreach (System.Reflection.FieldInfo field in typeof(GameNames).GetFields())
        {
            if (field.IsLiteral && field.FieldType == typeof(string))
                fixedNames.Add((string)field.GetRawConstantValue());
        }
        foreach (string suffix in new[] { "", GameNames.ResearchedSuffix, GameNames.PlainSuffix })
        {
            for (int b = 0; b < 4; b++)
            {
                for (int l = 1; l <= 5; l++)
                    Assert.That(fixedNames, Has.Member(GameNames.TechIconPrefix +
                                                       GameController.BranchLetter(b) + l + suffix));
            }
            for (int w = 1; w <= 2; w++)
                Assert.That(fixedNames, Has.Member(GameNames.WeaponIconPrefix + w + suffix));
        }
    }

    // Texts the level leaves out come from the string table; one the level gives is kept.
    [Test]
    public void TheTechnologiesTextsComeFromTheStringTable()
    {
        controller.techTitles = new string[20];
        controller.techTitles[3] = "own title";
        controller.techDescriptions = new string[0];
        controller.weaponTitles = new string[0];
        controller.LoadTechTexts();
        Assert.AreEqual(20, controller.techTitles.Length);
        Assert.AreEqual(20, controller.techDescriptions.Length);
        Assert.AreEqual(2, controller.weaponTitles.Length);
        Assert.AreEqual("own title", controller.techTitles[3]);
        Assert.AreEqual(GameTexts.List("tech", "titles")[4], controller.techTitles[4]);
        var seen = new System.Collections.Generic.HashSet<string>();
        for (int t = 0; t < 20; t++)
        {
            Assert.IsNotEmpty(controller.techTitles[t]);
            Assert.IsNotEmpty(controller.techDescriptions[t]);
            Assert.IsTrue(seen.Add(controller.techTitles[t]), "one title per technology");
        }
    }
}
}
