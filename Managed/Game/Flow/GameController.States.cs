using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using AI;
using VornaEngine;

// The nine game states, each on a screen of its own, and the small menus that hang off the
// screens: the confirmation dialog, the settings panel, the medals panel, the first-run hint and
// the buttons that quit, open web pages, share and show the help.
//
//   state  screen  what it is
//     0      3     main menu
//     1      5     alliance selection
//     2      4     briefing before a game
//     3      6     the game running on the globe
//     4      7     in-game menu with the doomsday clock
//     5      8     results
//     6      2     title screen (after the opening splash)
//     7      9     technology and super-weapon panel
//     8     10     ending
//
// The state shows only in currentScreen (ScreenId: 3 main menu, 5 alliance selection, 8 results).
public partial class GameController
{
    public const int ScreenCount = ScreenId.Count;
    public const int StateCount = GameState.Count;
    public const int MainMenuScreen = ScreenId.MainMenu;
    public const int AllianceScreen = ScreenId.AllianceSelection;
    public const int ResultsScreen = ScreenId.Results;
    // The first of the eight view definitions of the analytics table, one per state 0..7.
    const int FirstViewDefinition = 8;
    const int HelpDefinition = 18;
    const int ShareADefinition = 16;
    const int ShareBDefinition = 17;

    // The briefing's globe intro: whether one is running, and the visit it belongs to.
    bool briefingIntroRunning;
    int briefingIntroVisit;

    // Hides every screen, then shows screen s when it is one; any other s leaves them all hidden
    // and currentScreen as it was.
    public void ShowScreen(int s)
    {
        for (int i = 0; i < screenPanels.Length; i++)
        {
            if (screenPanels[i] != null)
                screenPanels[i].localPosition = HiddenPanel;
            SetScreenRootActive(i, false);
        }
        if (s < 0 || s >= ScreenCount)
            return;
        if (s < screenPanels.Length && screenPanels[s] != null)
            screenPanels[s].localPosition = Vector3.Zero;
        SetScreenRootActive(s, true);
        currentScreen = s;
    }

    // A screen may have no root; it is skipped.
    void SetScreenRootActive(int screen, bool active)
    {
        if (screen >= 0 && screen < screenRoots.Length && screenRoots[screen] != null)
            screenRoots[screen].SetActiveRecursively(active);
    }

    public void SetGameState(int s)
    {
        if (s != GameState.Briefing && s >= 0 && s < StateCount)
            EndBriefingIntro();
        switch (s)
        {
        case GameState.MainMenu:
            EnterMainMenu();
            break;
        case GameState.AllianceSelection:
            EnterAllianceSelection();
            break;
        case GameState.Briefing:
            EnterBriefing();
            break;
        case GameState.Playing:
            ShowScreen(ScreenId.Game);
            if (sound != null)
            {
                sound.SetMusicState(1);
                sound.UnduckMusic();
                sound.musicSource.loop = true;
            }
            Report(3);
            break;
        case GameState.GameMenu:
            UpdateDoomsdayClock();
            ShowScreen(ScreenId.GameMenu);
            Retype(gameMenuTexts, MenuTyping);
            if (sound != null)
            {
                sound.DuckMusic();
                sound.PlaySoundFor(2, 0.1f);
            }
            Report(4);
            break;
        case GameState.Results:
            ShowScreen(ScreenId.Results);
            if (sound != null)
            {
                sound.SetMusicState(6);
                sound.PlaySoundFor(2, 2.5f);
                sound.UnduckMusic();
            }
            Report(5);
            break;
        case GameState.Title:
            EnterTitle();
            break;
        case GameState.TechPanel:
            EnterTechPanel();
            break;
        case GameState.Ending:
            ShowScreen(ScreenId.Ending);
            if (sound != null)
            {
                sound.UnduckMusic();
                sound.SetMusicState(6);
                sound.PlaySoundFor(2, 2.5f);
            }
            break;
        }
    }

    void EnterMainMenu()
    {
        if (progress != null)
            progress.Load();
        ShowScreen(ScreenId.MainMenu);
        ShowFirstRunHint();
        if (menuOrbit != null)
        {
            menuOrbit.zoomSpeed = 30f;
            menuOrbit.autoSpin = true;
            menuOrbit.holdFar = false;
        }
        if (eventSpawner != null)
            eventSpawner.spawnEnabled = true;
        Retype(mainMenuTexts, MenuTyping);
        if (valueText != null)
            StartCoroutine(TypeText(CompletionText(), valueText, MenuTyping));
        if (sound != null)
        {
            sound.SetMusicState(0);
            sound.UnduckMusic();
            sound.PlaySoundFor(2, 0.4f);
            sound.musicSource.loop = true;
        }
        Report(0);
    }

    void EnterAllianceSelection()
    {
        ShowScreen(ScreenId.AllianceSelection);
        ComputeOpponentRange();
        if (eventSpawner != null)
            eventSpawner.spawnEnabled = false;
        if (menuOrbit != null)
        {
            menuOrbit.autoSpin = false;
            menuOrbit.TurnToAlliance(1, 1.0f);
        }
        selectedAlliance = 1;
        ShowAllianceTitle(1);
        ShowAllianceDetails(selectedAlliance);
        RefreshAllianceButtons();
        Retype(allianceMenuTexts, MenuTyping);
        if (sound != null)
            sound.PlaySoundFor(2, 0.4f);
        Report(1);
        if (SceneBootstrap.Instance != null)
            SceneBootstrap.AskForReview();
    }

    void EnterBriefing()
    {
        ShowScreen(ScreenId.Briefing);
        StartBriefingIntro();
        WriteBriefing();
        Retype(introTexts, MenuTyping);
        if (sound != null)
            sound.PlaySoundFor(2, 4.0f);
        Report(2);
    }

    // The player's own nations, whose areas a game's intro reveals.
    static List<Component> PlayerNations(AIStrategist player)
    {
        var nations = new List<Component>();
        DecisionMapEntry entry = player != null ? player.Entry : null;
        if (entry == null)
            return nations;
        IReadOnlyList<INation> members = entry.Alliance.Members;
        for (int i = 0; i < members.Count; i++)
        {
            var nation = members[i] as Nation;
            if (nation != null)
                nations.Add(nation);
        }
        return nations;
    }

    // The briefing's globe intro reveals the chosen alliance's home nations on the menu globe. It
    // runs on a copy of the overlay's texture as stored, and only while the briefing is up: a war
    // started (or the selection re-entered) before its beats are over must not have it switch
    // the overlay on later.
    void StartBriefingIntro()
    {
        EndBriefingIntro();
        if (revealOverlay == null)
            return;
        revealOverlay.CopyTexture();
        briefingIntroRunning = true;
        StartCoroutine(WhileBriefing(revealOverlay.StartIntro(IntroTargets()), ++briefingIntroVisit));
    }

    IEnumerator WhileBriefing(IEnumerator intro, int visit)
    {
        while (visit == briefingIntroVisit && intro.MoveNext())
            yield return intro.Current;
    }

    // Leaves the overlay as the briefing found it: hidden, its texture as stored.
    void EndBriefingIntro()
    {
        if (!briefingIntroRunning)
            return;
        briefingIntroRunning = false;
        briefingIntroVisit++;
        if (revealOverlay == null)
            return;
        if (revealOverlay.overlayRenderer != null)
            revealOverlay.overlayRenderer.enabled = false;
        revealOverlay.CopyTexture();
    }

    // The objects whose areas the briefing's intro reveals: when the intro target holds the AI
    // manager, the home nations of the selected alliance among the globe's; else the target's
    // own components.
    List<Component> IntroTargets()
    {
        var targets = new List<Component>();
        if (globeIntroTarget == null)
            return targets;
        AIManager manager = globeIntroTarget.GetComponent<AIManager>();
        if (manager == null)
        {
            targets.AddRange(globeIntroTarget.GetComponents<Component>());
            return targets;
        }
        IReadOnlyList<INation> nations = manager.GetNations();
        for (int i = 0; i < nations.Count; i++)
        {
            var nation = nations[i] as Nation;
            if (nation != null && (int)nation.HomeAlliance == selectedAlliance)
                targets.Add(nation);
        }
        return targets;
    }

    // What the player is told before the war: each of the briefing's texts from the string
    // table, with the chosen alliance's name and the number of enemy alliances put in.
    void WriteBriefing()
    {
        string[] lines = GameTexts.List("flow", "briefingTexts");
        string alliance = AllianceName(selectedAlliance);
        string enemies = opponentCount.ToString(CultureInfo.InvariantCulture);
        for (int i = 0; i < introTexts.Length && i < lines.Length; i++)
        {
            if (introTexts[i] == null)
                continue;
            introTexts[i].text = lines[i].Replace("{alliance}", alliance).Replace("{enemies}", enemies);
            introTexts[i].Commit();
        }
    }

    void EnterTitle()
    {
        ShowScreen(ScreenId.Title);
        if (titleIntro != null)
            StartCoroutine(titleIntro.Play());
        if (menuOrbit != null)
        {
            menuOrbit.enabled = true;
            menuOrbit.autoSpin = true;
        }
        if (eventSpawner != null)
            eventSpawner.spawnEnabled = true;
        Retype(optionsTexts, MenuTyping);
        if (sound != null)
        {
            sound.PlaySoundFor(2, 1.0f);
            sound.UnduckMusic();
        }
        Report(6);
    }

    void EnterTechPanel()
    {
        ShowScreen(ScreenId.TechPanel);
        SelectTech(0, 0);
        RefreshTechTree();
        if (nationDialog != null)
            nationDialog.inputLocked = !nationDialog.inputLocked;
        if (cameraRig != null)
        {
            savedCameraDistance = cameraRig.goalDistance;
            cameraRig.LockAndZoomTo(300f);
        }
        Retype(gameHudTexts, DescriptionTyping);
        if (sound != null)
        {
            sound.DuckMusic();
            sound.PlaySoundFor(2, 0.1f);
        }
        Report(7);
    }

    // The view's event and its hit; states 0 to 7 report.
    static void Report(int state)
    {
        string[] names = GameTexts.List("flow", "stateEvents");
        GameAnalytics.LogEvent(state < names.Length ? names[state] : "");
        GameAnalytics.SendSingleTextHit(GameAnalytics.Definition(FirstViewDefinition + state));
    }

    public void AskRestart()
    {
        AskToConfirm(GameTexts.Get("flow", "restartButton"), GameTexts.Get("flow", "restartQuestion"), false);
    }

    public void AskQuit()
    {
        AskToConfirm(GameTexts.Get("flow", "quitButton"), GameTexts.Get("flow", "quitQuestion"), true);
    }

    // The dialog's first button confirms (named after the operation it confirms), its second
    // dismisses it. A confirmed quit also builds the main menu's ring of names; a restart must
    // not, as the ring's screen stays off.
    void AskToConfirm(string confirmButton, string question, bool buildsNameRing)
    {
        HideDialogs();
        SetAllActive(confirmDialog, true);
        if (confirmDialog.Length > 0 && confirmDialog[0] != null)
        {
            confirmDialog[0].name = confirmButton;
            plkUIItem item = confirmDialog[0].GetComponent<plkUIItem>();
            if (item != null)
            {
                item.messageTarget = buildsNameRing ? menuNameRing : null;
                item.clickMessage = buildsNameRing ? GameNames.BuildRingMessage : "";
            }
        }
        if (confirmDialog.Length > 1 && confirmDialog[1] != null)
            confirmDialog[1].name = GameTexts.Get("flow", "dismissButton");
        if (confirmQuestion != null)
        {
            confirmQuestion.text = question;
            confirmQuestion.Commit();
        }
    }

    public void HideDialogs()
    {
        SetAllActive(confirmDialog, false);
        SetAllActive(settingsPanel, false);
    }

    static void SetAllActive(GameObject[] objects, bool active)
    {
        for (int i = 0; i < objects.Length; i++)
        {
            if (objects[i] != null)
                objects[i].SetActive(active);
        }
    }

    public void OpenSettings()
    {
        HideDialogs();
        SetAllActive(settingsPanel, true);
        RefreshSettingsView();
    }

    public void OpenMedalsPanel()
    {
        if (medalsPanel != null)
            medalsPanel.localPosition = Vector3.Zero;
        SetScreenRootActive(AllianceScreen, false);
        if (medalsValueText != null)
            StartCoroutine(TypeText(CompletionText(), medalsValueText, MenuTyping));
        RefreshMedals();
        if (springSwitch != null)
            springSwitch.enabled = true;
        medalsOpen = true;
    }

    public void CloseMedalsPanel()
    {
        medalsOpen = false;
        if (medalsPanel != null)
            medalsPanel.localPosition = new Vector3(100f, 0f, 0f);
        SetScreenRootActive(AllianceScreen, true);
        if (springSwitch != null)
            springSwitch.enabled = false;
    }

    public void RefreshMedals()
    {
        for (int i = 0; i < medalIcons.Length; i++)
        {
            bool earned = progress != null && progress.IsAchievementEarned(i);
            Color color = earned ? Color.White : new Color(1f, 1f, 1f, 0.4f);
            if (medalIcons[i] != null)
                medalIcons[i].color = color;
            if (i < medalTexts.Length && medalTexts[i] != null)
            {
                medalTexts[i].color = color;
                medalTexts[i].Commit();
            }
            if (i < 8 && i < medalFrames.Length && medalFrames[i] != null)
                medalFrames[i].color = color;
        }
    }

    // The flag is cleared before it is tested, so the hint's body never runs (kept as the game
    // has it; whether the hint shows on the first visit is ours to choose, and it does not).
    public void ShowFirstRunHint()
    {
        showFirstRunHint = false;
        if (!showFirstRunHint)
            return;
        if (CloudPrefs.GetInt(GameNames.FirstRunHintKey, 0) == 1)
        {
            CloseFirstRunHint();
            showFirstRunHint = false;
            return;
        }
        CloudPrefs.SetInt(GameNames.FirstRunHintKey, 1);
        if (hintOverlay != null)
            hintOverlay.transform.localPosition = Vector3.Zero;
        SetScreenRootActive(MainMenuScreen, false);
    }

    public void CloseFirstRunHint()
    {
        if (hintOverlay != null)
            hintOverlay.transform.localPosition = HiddenPanel;
        SetScreenRootActive(MainMenuScreen, true);
        DestroyIfThere(hintPartA);
        DestroyIfThere(hintPartB);
        DestroyIfThere(hintPartC);
    }

    static void DestroyIfThere(VornaEngine.Object target)
    {
        if (target != null)
            Destroy(target);
    }

    public void OnCloseHint()
    {
        CloseFirstRunHint();
    }

    public void ShareA()
    {
        SocialShare.Instance.ShareOnFacebook();
        GameAnalytics.LogEvent(GameTexts.Get("flow", "shareAEvent"), false);
        GameAnalytics.SendSingleTextHit(GameAnalytics.Definition(ShareADefinition));
    }

    public void ShareB()
    {
        SocialShare.Instance.ShareOnTwitter();
        GameAnalytics.LogEvent(GameTexts.Get("flow", "shareBEvent"), false);
        GameAnalytics.SendSingleTextHit(GameAnalytics.Definition(ShareBDefinition));
    }

    public void OpenWebPageA()
    {
        Application.OpenURL(GameTexts.Get("flow", "webPageA"));
    }

    public void OpenWebPageB()
    {
        Application.OpenURL(GameTexts.Get("flow", "webPageB"));
    }

    public void QuitApplication()
    {
        Application.Quit();
    }

    // Every help page counts as unseen again and the whole list shows.
    public void ShowHelpPages()
    {
        StringTables.Instance.ResetPages();
        if (currentScreen == MainMenuScreen)
            SetScreenRootActive(MainMenuScreen, false);
        StartCoroutine(StringTables.Instance.ShowPagesAnimated(HelpPageList(), true));
        GameAnalytics.LogEvent(GameTexts.Get("flow", "helpEvent"));
        GameAnalytics.SendEvent(GameAnalytics.Definition(HelpDefinition));
    }

    static int[] HelpPageList()
    {
        return GameTexts.Numbers("flow", "helpPageList");
    }

    public void IgnoreTap()
    {
    }

    // No code of the game calls these two.
    public void SetStatusIcons(bool a, bool b, bool c, bool d, bool e)
    {
        SetActive(statusIcons, 0, a);
        SetActive(statusIcons, 1, b);
        SetActive(statusIcons, 2, c);
        SetActive(statusIcons, 3, d);
        SetActive(statusIcons, 4, e);
    }

    public void SetStatusIcons3(bool a, bool b, bool c)
    {
        SetActive(statusIcons3, 0, a);
        SetActive(statusIcons3, 1, b);
        SetActive(statusIcons3, 2, c);
    }

    static void SetActive(GameObject[] objects, int index, bool active)
    {
        if (index < objects.Length && objects[index] != null)
            objects[index].SetActive(active);
    }
}
