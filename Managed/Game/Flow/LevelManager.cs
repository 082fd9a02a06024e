using System.Collections.Generic;
using AI;
using VornaEngine;

// The referee of a running game: it decides when the war has ended, freezes the game, records the
// result and hands over to the controller's end sequences, and it puts the scene back for a
// restart or the main menu.
//
// One latch, gameOver, is shared by the three endings (won, lost, arms exhausted): the first to
// start takes it and the others do nothing until a reset clears it, so a war whose last opponent
// and the player's own last nation fall together records one result.
public class LevelManager : MonoBehaviour
{
    // Alliances 1 to 11 count in these progress slots.
    public static readonly int[] AllianceSlots = { 0, 1, 2, 3, 4, 7, 9, 6, 8, 5, 10 };
    public const int FirstResultDefinition = 5;

    static LevelManager s_Instance;

    public GameController gameController;
    public NationEventDialog dialog;
    // The globe's controller is its site registry: the reset that takes a flag re-arms every site.
    public SiteRegistry globeController;
    public ShakeEffect gameCamera;
    public MenuOrbit menuOrbit;
    public ProgressRecord progressRecord;
    public GameObject spawnRoot;
    public CraterPainter pickerA;
    public RevealOverlay pickerB;
    public bool thirdEndingShown;
    // An ending has started in this war; cleared by both resets.
    public bool gameOver;
    // Counts the resets: a sequence started in an earlier war stops at its next step.
    int m_War;

    public static LevelManager Instance
    {
        get {
            return s_Instance;
        }
    }

    void Awake()
    {
        s_Instance = this;
    }

    void OnDestroy()
    {
        if (s_Instance == this)
            s_Instance = null;
    }

    void Start()
    {
        if (gameController == null && SceneBootstrap.Instance != null)
            gameController = SceneBootstrap.Instance.GameController;
        if (dialog == null)
            dialog = Find<NationEventDialog>(GameNames.NationDialogObject);
        if (globeController == null)
            globeController = Find<SiteRegistry>(GameNames.SiteRegistryObject);
        GameObject camera = GameObject.Find(GameNames.GameCameraObject);
        if (camera != null)
        {
            if (gameCamera == null)
                gameCamera = camera.GetComponent<ShakeEffect>();
            if (menuOrbit == null)
                menuOrbit = camera.GetComponent<MenuOrbit>();
        }
        if (progressRecord == null)
            progressRecord = ProgressRecord.Instance;
        if (spawnRoot == null)
            spawnRoot = GameObject.Find(GameNames.SpawnRootObject);
        // The generated globe carries both painters when no object of their own names exists.
        if (pickerA == null)
            pickerA = Find<CraterPainter>(GameNames.CraterPainterObject);
        if (pickerA == null)
            pickerA = Find<CraterPainter>(GameNames.GlobeObject);
        if (pickerB == null)
            pickerB = Find<RevealOverlay>(GameNames.RevealOverlayObject);
        if (pickerB == null)
            pickerB = Find<RevealOverlay>(GameNames.GlobeObject);
        thirdEndingShown = false;
    }

    static T Find<T>(string name)
        where T : Component
    {
        GameObject found = GameObject.Find(name);
        return found != null ? found.GetComponent<T>() : null;
    }

    static AIManager Manager
    {
        get {
            return AIManager.Instance;
        }
    }

    // The war is won when no computer player still holds a nation.
    public void CheckGameOver()
    {
        if (gameOver || Manager == null)
            return;
        IReadOnlyList<AIPlayer> players = Manager.GetActivePlayers();
        for (int i = 0; i < players.Count; i++)
        {
            AIStrategist strategist = players[i].Strategist;
            if (strategist != null && strategist.Entry.Alliance.Members.Count > 0)
                return;
        }
        GameEventLog.RecordEnd("won");
        StartEnding(gameController != null ? gameController.PlayWarEndEffect(true) : null);
    }

    // The player's own alliance lost its last nation.
    public void CheckPlayerLost()
    {
        if (gameOver)
            return;
        GameEventLog.RecordEnd("lost");
        StartEnding(gameController != null ? gameController.PlayWarEndEffect(false) : null);
    }

    // In disarmament, the third ending once per game when no computer player has a rocket left.
    public void CheckArmsExhausted()
    {
        if (thirdEndingShown || gameOver || Manager == null)
            return;
        IReadOnlyList<AIPlayer> players = Manager.GetActivePlayers();
        for (int i = 0; i < players.Count; i++)
        {
            AIStrategist strategist = players[i].Strategist;
            if (strategist != null && strategist.Entry.TotalRockets > 0)
                return;
        }
        thirdEndingShown = true;
        GameEventLog.RecordEnd("exhausted");
        StartEnding(gameController != null ? gameController.PlayWarStartEffect() : null);
    }

    void StartEnding(System.Collections.IEnumerator sequence)
    {
        gameOver = true;
        if (gameController != null)
            gameController.ClearQueues();
        if (dialog != null)
            dialog.CloseAndResume();
        if (sequence != null)
            StartCoroutine(InThisWar(sequence));
    }

    System.Collections.IEnumerator InThisWar(System.Collections.IEnumerator sequence)
    {
        int war = m_War;
        while (war == m_War && sequence.MoveNext())
            yield return sequence.Current;
    }

    public void FreezeGame()
    {
        if (menuOrbit != null)
        {
            menuOrbit.enabled = true;
            menuOrbit.autoSpin = true;
        }
        if (gameCamera != null)
            gameCamera.enabled = false;
        if (dialog != null)
            dialog.inputLocked = true;
        if (Manager != null)
            Manager.StopAll();
    }

    public void EndGame(bool won)
    {
        FreezeGame();
        GameAnalytics.EndTimedEvent(GameTexts.Get("flow", "gameEvent"));
        RecordGameResult(won);
    }

    public void RecordGameResult(bool won)
    {
        if (progressRecord == null)
            return;
        int alliance = dialog != null ? (int)dialog.playerAllianceName : 0;
        if (alliance >= 1 && alliance <= AllianceSlots.Length)
        {
            int slot = AllianceSlots[alliance - 1];
            progressRecord.played[slot]++;
            if (won)
                progressRecord.won[slot]++;
        }
        progressRecord.Save();
    }

    public void FinishLost()
    {
        Finish(false, "lostEvent", 0);
    }

    public void FinishWon()
    {
        Finish(true, "wonEvent", 1);
    }

    void Finish(bool won, string eventKey, int definition)
    {
        GameEventLog.RecordEnd(won ? "won" : "lost");
        EndGame(won);
        GameAnalytics.LogEvent(GameTexts.Get("flow", eventKey));
        SendResult(definition);
        if (gameController != null)
            StartCoroutine(InThisWar(gameController.ShowResults(won)));
    }

    public void FinishThirdEnding()
    {
        GameEventLog.RecordEnd("exhausted");
        FreezeGame();
        if (progressRecord != null)
            progressRecord.Save();
        GameAnalytics.LogEvent(GameTexts.Get("flow", "thirdEndingEvent"));
        SendResult(2);
        if (gameController != null)
            StartCoroutine(InThisWar(gameController.PlayEnding()));
    }

    // The three results of the analytics table: lost, won, arms exhausted.
    static void SendResult(int index)
    {
        GameAnalytics.SendEvent(GameAnalytics.Definition(FirstResultDefinition + index));
    }

    // A new war with the same computer players. An ending still running belongs to the old war:
    // it stops here, so it cannot record its result into the new one.
    public void ResetForRestart()
    {
        m_War++;
        if (dialog != null)
        {
            dialog.inputLocked = true;
            dialog.ResetForNewGame();
        }
        if (globeController != null)
            globeController.Reset(true);
        RestorePainters();
        ClearQueuesAndBlockSkip();
        ResetNations(true);
        DestroySpawned();
        DecisionMap.Instance.Reset(true);
        thirdEndingShown = false;
        gameOver = false;
        AIManager manager = Manager;
        if (manager != null)
        {
            Alliance.Name player = dialog != null ? dialog.playerAllianceName : Alliance.Name.None;
            IReadOnlyList<AIPlayer> all = manager.GetAllPlayers();
            IReadOnlyList<AIPlayer> active = manager.GetActivePlayers();
            for (int i = 0; i < all.Count; i++)
            {
                if (all[i].allianceName != player && !Contains(active, all[i]))
                    all[i].ReleaseNations();
            }
            ResetLaunchers(active, manager.GetPlayerAIPlayer());
            manager.Resume();
        }
        DecisionMap.Instance.Reset(true);
        RocketMap.Instance.Reset();
        UpdatePanels();
    }

    // Back to the main menu: the computer players stopped and the scene as it started.
    public void ResetForMainMenu()
    {
        m_War++;
        FreezeGame();
        if (dialog != null)
        {
            dialog.inputLocked = true;
            dialog.ResetForNewGame();
        }
        if (globeController != null)
            globeController.Reset(false);
        RestorePainters();
        ClearQueuesAndBlockSkip();
        ResetNations(false);
        DestroySpawned();
        DecisionMap.Instance.Reset(false);
        RocketMap.Instance.Reset();
        CommandMenu menu = Find<CommandMenu>(GameNames.CommandMenuObject);
        if (menu != null)
            menu.Close();
        thirdEndingShown = false;
        gameOver = false;
        AIManager manager = Manager;
        if (manager != null)
        {
            IReadOnlyList<AIPlayer> all = manager.GetAllPlayers();
            for (int i = 0; i < all.Count; i++)
                all[i].Frozen = false;
            ResetLaunchers(manager.GetActivePlayers(), manager.GetPlayerAIPlayer());
        }
        Alliance.ClearNamesInUse();
    }

    void RestorePainters()
    {
        if (pickerB != null)
            pickerB.CopyTexture();
        if (pickerA != null)
            pickerA.CopyTexture();
    }

    void ClearQueuesAndBlockSkip()
    {
        if (gameController == null)
            return;
        gameController.ClearQueues();
        StartCoroutine(gameController.BlockSkipBriefly());
    }

    static void ResetNations(bool keepTree)
    {
        if (Manager == null)
            return;
        IReadOnlyList<INation> nations = Manager.GetNations();
        bool markersCleared = false;
        for (int i = 0; i < nations.Count; i++)
        {
            var nation = nations[i] as Nation;
            if (nation == null)
                continue;
            nation.ResetNation(keepTree, !markersCleared);
            markersCleared = true;
        }
    }

    static void UpdatePanels()
    {
        if (Manager == null)
            return;
        IReadOnlyList<INation> nations = Manager.GetNations();
        for (int i = 0; i < nations.Count; i++)
            nations[i].UpdateInfoPanel();
    }

    void DestroySpawned()
    {
        if (spawnRoot == null)
            return;
        Transform root = spawnRoot.transform;
        for (int i = root.childCount - 1; i >= 0; i--)
            Destroy(root.GetChild(i).gameObject);
    }

    static void ResetLaunchers(IReadOnlyList<AIPlayer> players, AIPlayer own)
    {
        for (int i = 0; i < players.Count; i++)
            ResetLauncher(players[i]);
        ResetLauncher(own);
    }

    static void ResetLauncher(AIPlayer player)
    {
        SuperWeaponLauncher launcher = player != null ? player.GetComponent<SuperWeaponLauncher>() : null;
        if (launcher != null)
            launcher.Reset();
    }

    static bool Contains(IReadOnlyList<AIPlayer> list, AIPlayer player)
    {
        for (int i = 0; i < list.Count; i++)
        {
            if (list[i] == player)
                return true;
        }
        return false;
    }
}
