using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using AI;
using VornaEngine;

// The alliance selection and the start of a game: the choosers step through the alliances the
// player has unlocked, the menu globe turns to each, and the screen shows its picture, name,
// category, start technology and goals; a game start has the AI manager set up the computer
// players and takes the player's tech tree. Also the alliance card that other behaviours raise.
public partial class GameController
{
    public const int AllianceCount = 11;
    public const int MaxOpponents = 10;
    public const int StartTechBarCount = 20;
    public const int BarsPerBranch = 5;

    // Per alliance 1..11 (index 0 is no alliance): the index of its button and the group of its
    // category text (its start levels: AllianceStartTechnology).
    static readonly int[] s_AllianceButton = { 0, 0, 2, 9, 6, 7, 3, 8, 1, 10, 4, 5 };
    static readonly int[] s_CategoryGroup = { 0, 1, 2, 4, 1, 3, 3, 2, 2, 3, 5, 5 };
    static readonly Color Dimmed = new Color(1f, 1f, 1f, 0.25f);

    public static int ButtonOfAlliance(int alliance)
    {
        return alliance >= 1 && alliance <= AllianceCount ? s_AllianceButton[alliance] : 0;
    }

    // The alliance on a button, 0 for none.
    public static int AllianceOfButton(int button)
    {
        for (int a = 1; a <= AllianceCount; a++)
        {
            if (s_AllianceButton[a] == button)
                return a;
        }
        return 0;
    }

    public static int StartLevel(int alliance, int branch)
    {
        return AllianceStartTechnology.Level(alliance, branch);
    }

    public static string AllianceName(int alliance)
    {
        string[] names = GameTexts.List("flow", "allianceNames");
        return alliance >= 1 && alliance <= names.Length ? names[alliance - 1] : "";
    }

    public static string AllianceCategory(int alliance)
    {
        if (alliance < 1 || alliance > AllianceCount)
            return "";
        string[] categories = GameTexts.List("flow", "categories");
        int group = s_CategoryGroup[alliance];
        return group <= categories.Length ? categories[group - 1] : "";
    }

    // The picture's sprite: the prefix and the alliance's enumeration name, as it is spelt.
    public static string AlliancePicture(int alliance)
    {
        return GameNames.AlliancePicturePrefix + ((Alliance.Name)alliance).ToString();
    }

    bool IsUnlocked(Alliance.Name alliance)
    {
        int value = (int)alliance;
        if (progress != null)
            return progress.IsAllianceUnlocked(value);
        return NullGameScene.Instance.IsAllianceAvailable(alliance);
    }

    int UnlockedAlliances()
    {
        return progress != null ? progress.CountUnlockedAlliances()
                                : NullGameScene.Instance.AvailableAllianceCount;
    }

    public Alliance.Name CycleAlliance(bool forward)
    {
        return Cycle(allianceOrder, forward);
    }

    // No code of the game calls it.
    public Alliance.Name CycleAllianceSecondOrder(bool forward)
    {
        return Cycle(allianceOrderB, forward);
    }

    // The walk stops at the next unlocked alliance of the order. An order without one (a scene
    // fault) would never end: after one round it stays where it is, with an error.
    Alliance.Name Cycle(Alliance.Name[] order, bool forward)
    {
        if (order.Length == 0)
            return Alliance.Name.Alliance1;
        for (int step = 0; step < order.Length; step++)
        {
            if (forward)
                allianceCursor = allianceCursor + 1 >= order.Length ? 0 : allianceCursor + 1;
            else
                allianceCursor = allianceCursor - 1 < 0 ? order.Length - 1 : allianceCursor - 1;
            if (IsUnlocked(order[allianceCursor]))
                return order[allianceCursor];
        }
        Debug.LogError("GameController: the alliance order holds no unlocked alliance.");
        return order[allianceCursor];
    }

    public void NextAlliance()
    {
        StepAlliance(true);
    }

    public void PreviousAlliance()
    {
        StepAlliance(false);
    }

    // The menu orbit's swipes.
    public void SelectNextAlliance()
    {
        StepAlliance(true);
    }

    public void SelectPreviousAlliance()
    {
        StepAlliance(false);
    }

    void StepAlliance(bool forward)
    {
        int reached = (int)CycleAlliance(forward);
        selectedAlliance = menuOrbit != null ? menuOrbit.TurnToAlliance(reached, 1.0f) : reached;
        ShowAllianceTitle(selectedAlliance);
        ShowAllianceDetails(selectedAlliance);
    }

    public void ShowAllianceTitle(int alliance)
    {
        if (sound != null)
            sound.PlaySoundFor(2, 0.4f);
        string name = "", category = "";
        if (alliance >= 1 && alliance <= AllianceCount)
        {
            SetSprite(allianceTitlePicture, AlliancePicture(alliance));
            name = AllianceName(alliance);
            category = AllianceCategory(alliance);
        }
        if (allianceTitleTexts.Length > 0 && allianceTitleTexts[0] != null)
            StartCoroutine(TypeText(name, allianceTitleTexts[0], MenuTyping));
        if (allianceTitleTexts.Length > 1 && allianceTitleTexts[1] != null)
            StartCoroutine(TypeText(category, allianceTitleTexts[1], MenuTyping));
    }

    public void ShowAllianceDetails(int alliance)
    {
        int button = ButtonOfAlliance(alliance);
        for (int k = 0; k < allianceButtons.Length; k++)
            SetSprite(allianceButtons[k],
                      k == button ? GameNames.AllianceButtonSelectedSprite : GameNames.AllianceButtonSprite);
        for (int i = 0; i < startTechBars.Length && i < StartTechBarCount; i++)
        {
            int branch = i / BarsPerBranch, step = i % BarsPerBranch;
            SetSprite(startTechBars[i], StartLevel(alliance, branch) > step ? GameNames.BarLitSprite
                                                                            : GameNames.BarUnlitSprite);
        }
        for (int j = 0; j < goalIcons.Length; j++)
            ShowGoal(j, alliance);
    }

    // Goal j is level j of the alliance's medal.
    void ShowGoal(int j, int alliance)
    {
        plkBaseSprite icon = goalIcons[j];
        if (icon == null)
            return;
        if (progress == null || !progress.HasMedalLevel(j, alliance))
        {
            icon.gameObject.SetActiveRecursively(false);
            return;
        }
        icon.gameObject.SetActiveRecursively(true);
        bool earned = progress.IsMedalLevelEarned(j, alliance);
        SetSprite(icon, earned ? GameNames.GoalReachedSprite : GameNames.GoalOpenSprite);
        plkTextMesh open = j < goalOpenTexts.Length ? goalOpenTexts[j] : null;
        plkTextMesh done = j < goalDoneTexts.Length ? goalDoneTexts[j] : null;
        SetRendererEnabled(open, !earned);
        SetRendererEnabled(done, earned);
        plkTextMesh typed = earned ? done : open;
        if (typed != null)
            StartCoroutine(TypeText(progress.GetMedalLevelText(j, alliance), typed, MenuTyping));
    }

    public void RefreshAllianceButtons()
    {
        for (int k = 0; k < allianceButtons.Length; k++)
        {
            if (allianceButtons[k] == null)
                continue;
            int alliance = AllianceOfButton(k);
            Tint(allianceButtons[k],
                 alliance != 0 && IsUnlocked((Alliance.Name)alliance) ? Color.White : Dimmed);
        }
    }

    // A button and the emblem it carries (its children's sprites) take one colour, so a locked
    // alliance's flag dims with its square.
    static void Tint(plkBaseSprite button, Color colour)
    {
        button.color = colour;
        Transform holder = button.transform;
        for (int i = 0; i < holder.childCount; i++)
        {
            plkBaseSprite emblem = holder.GetChild(i).GetComponent<plkBaseSprite>();
            if (emblem != null)
                emblem.color = colour;
        }
    }

    void ComputeOpponentRange()
    {
        maxOpponents = opponentCount = Mathf.Min(UnlockedAlliances() - 1 + opponentBase, MaxOpponents);
        ShowOpponentCount();
    }

    void ShowOpponentCount()
    {
        if (opponentText == null)
            return;
        opponentText.text = opponentCount.ToString(CultureInfo.InvariantCulture);
        opponentText.Commit();
    }

    public void IncreaseOpponents()
    {
        if (opponentCount < maxOpponents)
            opponentCount++;
        ShowOpponentCount();
    }

    public void DecreaseOpponents()
    {
        if (opponentCount > minOpponents)
            opponentCount--;
        ShowOpponentCount();
    }

    public void StartNewGame()
    {
        BeginGame(false);
        SetGameState(3);
    }

    // A new game of the selected alliance against the chosen number of opponents, or the same
    // choices again on a restart.
    public void BeginGame(bool restart)
    {
        // Before the war's own intro paints the overlay, not after.
        EndBriefingIntro();
        if (menuOrbit != null)
            menuOrbit.enabled = false;
        if (eventSpawner != null)
            eventSpawner.ClearChildren();
        AIManager manager = AIManager.Instance;
        AIStrategist player = nationDialog != null ? nationDialog.playerAlliance : null;
        int setup = 0;
        if (!restart)
        {
            // The AI manager fills the opponents it lacks among the locked alliances itself, so
            // the opponent base does not travel.
            if (manager != null)
                setup = manager.StartGame((Alliance.Name)selectedAlliance, opponentCount);
            player = nationDialog != null ? nationDialog.playerAlliance : null;
        }
        else
        {
            if (player != null)
                setup = player.SequenceNumber;
            if (globeTexture != null)
                globeTexture.CopyTexture();
            if (revealOverlay != null)
                revealOverlay.CopyTexture();
        }
        playerTechTree = player != null ? player.TechTree : null;
        OpenCommandMenu(player);
        if (nationDialog != null)
        {
            nationDialog.playerAllianceName = (Alliance.Name)selectedAlliance;
            nationDialog.inputLocked = false;
            nationDialog.playTime = 0f;
        }
        AlignCameraWithGlobe();
        ShowNormalSpeed();
        SetTimeScale(NormalSpeed);
        if (revealOverlay != null)
        {
            if (playerTechTree == null || playerTechTree.GetLevel(TechTree.Branches.Intelligence) == 0)
                StartCoroutine(revealOverlay.StartIntro(PlayerNations(player)));
            else
                StartCoroutine(revealOverlay.Countdown());
        }
        // Every war opens with the briefing banner; a reset's stop request ends an earlier one.
        if (briefingLines.Length > 0)
            StartCoroutine(PlayBriefing());
        string allianceName = ((Alliance.Name)selectedAlliance).ToString();
        if (GameEventLog.Instance != null)
        {
            GameEventLog.Instance.Begin();
            GameEventLog.Instance.Add("start " + allianceName + " against " + opponentCount +
                                      (restart ? " (restart)" : ""));
        }
        Debug.Log("GameController: game started as " + allianceName + " against " + opponentCount +
                  " opponents" + (restart ? " (restart)" : "") + ", set-up " + setup + ", " +
                  ActivePlayers() + " computer players");
        GameAnalytics.LogEventWithParameters(GameTexts.Get("flow", "gameEvent"),
                                             GameStartParameters(restart, selectedAlliance, opponentCount),
                                             true);
        GameAnalytics.SendEvent(GameAnalytics.Definition(restart ? RestartDefinition : NewGameDefinition));
        GameAnalytics.SendCustomDimension(GameAnalytics.AllianceDimension, allianceName);
        GameAnalytics.SendCustomMetric(GameAnalytics.OpponentsMetric, opponentCount);
    }

    // The game event's parameters: whether it is a restart, the alliance's enumeration name and
    // the number of opponents.
    public static Dictionary<string, string> GameStartParameters(bool restart, int alliance, int opponents)
    {
        return new Dictionary<string, string> {
            { GameTexts.Get("flow", "restartKey"), restart ? "True" : "False" },
            { GameTexts.Get("flow", "allianceKey"), ((Alliance.Name)alliance).ToString() },
            { GameTexts.Get("flow", "opponentsKey"), opponents.ToString(CultureInfo.InvariantCulture) },
        };
    }

    static int ActivePlayers()
    {
        return AIManager.Instance != null ? AIManager.Instance.GetActivePlayers().Count : 0;
    }

    // The game camera starts looking at the globe as it lies. The menus turn the view by orbiting
    // the camera (the globe itself stays put), so the angles the game's orbit takes over are the
    // menu orbit's; without one, the globe's own.
    void AlignCameraWithGlobe()
    {
        if (cameraRig == null)
            return;
        cameraRig.enabled = true;
        Transform turned = menuOrbit != null ? menuOrbit.transform : null;
        if (turned == null)
        {
            GameObject globe = GameObject.Find(GameNames.GlobeObject);
            turned = globe != null ? globe.transform : null;
        }
        if (turned != null)
        {
            Vector3 angles = turned.eulerAngles;
            float pitch = angles.x > 180f ? angles.x - 360f : angles.x;
            cameraRig.goalYaw = angles.y;
            cameraRig.currentYaw = angles.y;
            cameraRig.goalPitch = pitch;
            cameraRig.currentPitch = pitch;
        }
        cameraRig.UnlockAndZoomTo(MenuDistance);
    }

    static void SetSprite(plkBaseSprite sprite, string name)
    {
        if (sprite != null)
            sprite.SetSprite(sprite.GetSpriteIdByName(name));
    }

    // The card presenting an alliance; its picture fades in over one game second.
    public static IEnumerator ShowAllianceCard(GameController controller, int alliance)
    {
        controller.lastAllianceCard = alliance;
        controller.SetCardTexts("", "");
        if (controller.cardPicture != null)
            controller.cardPicture.color = new Color(1f, 1f, 1f, 0f);
        string name = "";
        if (alliance >= 1 && alliance <= AllianceCount)
        {
            SetSprite(controller.cardPicture, AlliancePicture(alliance));
            name = AllianceName(alliance);
        }
        if (controller.cardPanel != null)
            controller.cardPanel.localPosition = Vector3.Zero;
        if (controller.cardTitle != null)
            controller.StartCoroutine(
                controller.TypeText(GameTexts.Get("flow", "cardTitle"), controller.cardTitle, TitleTyping));
        if (controller.cardName != null)
            controller.StartCoroutine(controller.TypeText(name, controller.cardName, TitleTyping));
        for (float alpha = 0f; alpha < 1f; alpha += Time.deltaTime)
        {
            if (controller.cardPicture != null)
                controller.cardPicture.color = new Color(1f, 1f, 1f, alpha);
            yield return EndOfFrame;
        }
        controller.cardShown = true;
    }

    void SetCardTexts(string title, string name)
    {
        if (cardTitle != null)
        {
            cardTitle.text = title;
            cardTitle.Commit();
        }
        if (cardName != null)
        {
            cardName.text = name;
            cardName.Commit();
        }
    }

    public void HideAllianceCard()
    {
        cardShown = false;
        if (cardPanel != null)
            cardPanel.localPosition = HiddenPanel;
        SetCardTexts("", "");
        if (cardPicture != null)
            cardPicture.color = new Color(1f, 1f, 1f, 0f);
    }

    public void OnCloseAllianceCard()
    {
        HideAllianceCard();
    }

    // The command buttons follow the player's alliance; reopened on every start, since a restart
    // gives the alliance a new tech tree.
    static void OpenCommandMenu(AIStrategist player)
    {
        GameObject found = GameObject.Find(GameNames.CommandMenuObject);
        CommandMenu menu = found != null ? found.GetComponent<CommandMenu>() : null;
        if (menu == null || player == null)
            return;
        menu.Close();
        menu.Open(player);
    }
}
