using System;
using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using System.Reflection;
using AI;
using Gestures;
using VornaEngine;

// The one behaviour that runs the game's flow over the globe and the computer players: its
// menus and panels, the nine game states and eleven screens (GameController.States.cs), pause,
// speed and settings (.Speed.cs), the event ticker and the alliance news (.Ticker.cs), the
// alliance selection and the start of a game (.Alliances.cs). This file holds its scene fields,
// its life cycle, the buttons' dispatch by object name, the scrolling list and the typewriter.
//
// It has no static instance: the scene bootstrap hands it out. Everything runs on the main
// thread, in messages and coroutines.
public partial class GameController : MonoBehaviour
{
    // Time scales of the game: normal, fast, and paused (the world barely moves, never 0).
    public const float NormalSpeed = 1.0f;
    public const float FastSpeed = 3.0f;
    public const float PausedSpeed = 0.01f;
    // The fixed time step at time scale 1.
    public const float FixedStepAtNormalSpeed = 0.02f;
    // A hidden panel's place; the shown one is at the origin.
    public static readonly Vector3 HiddenPanel = new Vector3(-100f, 0f, 0f);

    // Seconds per character of the typewriter.
    public const float MenuTyping = 0.03f;
    public const float TitleTyping = 0.02f;
    public const float DescriptionTyping = 0.01f;
    public const float ResultTyping = 0.05f;

    // Object references, as the scene sets them.
    [Configured]
    public Transform[] screenPanels = new Transform[0];
    [Configured]
    public GameObject[] screenRoots = new GameObject[0];
    [Configured]
    public TitleIntro titleIntro;
    [Configured]
    public GameObject globeIntroTarget;
    [Configured]
    public GameObject[] statusIcons = new GameObject[5];
    [Configured]
    public plkTextMesh[] optionsTexts = new plkTextMesh[0];
    [Configured]
    public plkTextMesh[] mainMenuTexts = new plkTextMesh[0];
    [Configured]
    public plkTextMesh[] introTexts = new plkTextMesh[0];
    [Configured]
    public plkTextMesh[] allianceMenuTexts = new plkTextMesh[0];
    [Configured]
    public plkTextMesh[] gameHudTexts = new plkTextMesh[0];
    [Configured]
    public plkTextMesh[] gameMenuTexts = new plkTextMesh[0];
    [Configured]
    public plkTextMesh[] resultLabels = new plkTextMesh[0];
    [Configured]
    public plkBaseSprite allianceTitlePicture;
    [Configured]
    public plkTextMesh[] allianceTitleTexts = new plkTextMesh[2];
    [Configured]
    public plkBaseSprite[] goalIcons = new plkBaseSprite[0];
    [Configured]
    public plkTextMesh[] goalOpenTexts = new plkTextMesh[0];
    [Configured]
    public plkTextMesh[] goalDoneTexts = new plkTextMesh[0];
    [Configured]
    public plkBaseSprite[] allianceButtons = new plkBaseSprite[11];
    [Configured]
    public plkBaseSprite[] startTechBars = new plkBaseSprite[20];
    public Alliance.Name[] allianceOrderB = new Alliance.Name[11];
    public Alliance.Name[] allianceOrder = new Alliance.Name[11];
    [Configured]
    public plkTextMesh[] techInfoTexts = new plkTextMesh[2];
    [Configured]
    public plkBaseSprite[] techIcons = new plkBaseSprite[20];
    [Configured]
    public plkBaseSprite[] techFrames = new plkBaseSprite[20];
    [Configured]
    public plkBaseSprite[] weaponIcons = new plkBaseSprite[0];
    [Configured]
    public plkBaseSprite[] techConnectors = new plkBaseSprite[8];
    [Configured]
    public Vector3[] weaponMarkerPositions = new Vector3[0];
    [Configured]
    public Component[] weaponBadges = new Component[0];
    [Configured]
    public string[] weaponTitles = new string[0];
    [Configured]
    public string[] weaponDescriptions = new string[0];
    [Configured]
    public string[] techTitles = new string[20];
    [Configured]
    public string[] techDescriptions = new string[20];
    [Configured]
    public GameObject buyMarker;
    [Configured]
    public GameObject buyArrow;
    [Configured]
    public Vector3[] techMarkerPositions = new Vector3[20];
    [Configured]
    public bool[] markerOnRight = new bool[20];
    // The buy arrow's side for each weapon (index weapon - 1).
    [Configured]
    public bool[] weaponMarkerOnRight = new bool[0];
    [Configured]
    public plkBaseSprite[] branchMarkers = new plkBaseSprite[0];
    [Configured]
    public GameObject[] statusIcons3 = new GameObject[3];
    [Configured]
    public plkUIItem[] buttons = new plkUIItem[0];
    [Configured]
    public NationEventDialog nationDialog;
    [NonSerialized]
    public TechTree playerTechTree;
    [Configured]
    public string[] briefingLines = new string[0];
    [Configured]
    public plkBaseSprite briefingBack;
    [Configured]
    public plkTextMesh briefingText;
    [Configured]
    public plkDimensionedSprite briefingBar;
    [Configured]
    public GameObject[] confirmDialog = new GameObject[3];
    [Configured]
    public GameObject[] settingsPanel = new GameObject[3];
    [Configured]
    public plkTextMesh confirmQuestion;
    // The main menu's ring of alliance names, which a confirmed quit builds as the results' and
    // the ending's main-menu buttons do.
    [Configured]
    public GameObject menuNameRing;
    [Configured]
    public Transform clockMinuteHand;
    [Configured]
    public Transform clockHourHand;
    [Configured]
    public plkTextMesh clockText;
    [Configured]
    public plkBaseSprite speedIcon;
    [Configured]
    public plkBaseSprite speedButton;
    [Configured]
    public GameObject fastIndicator;
    [Configured]
    public Animation fastAnimation;
    [Configured]
    public plkBaseSprite[] musicBars = new plkBaseSprite[0];
    [Configured]
    public plkBaseSprite[] soundBars = new plkBaseSprite[0];
    [Configured]
    public plkTextMesh qualityText;
    [Configured]
    public ShakeEffect cameraRig;
    [Configured]
    public MenuOrbit menuOrbit;
    [Configured]
    public CraterPainter globeTexture;
    [Configured]
    public RevealOverlay revealOverlay;
    [Configured]
    public plkTextMesh opponentText;
    [Configured]
    public plkTextMesh resultTitle;
    [Configured]
    public plkBaseSprite resultPicture;
    [Configured]
    public plkTextMesh resultAlliance;
    [Configured]
    public plkTextMesh resultDestroyed;
    [Configured]
    public plkTextMesh resultCasualties;
    [Configured]
    public plkTextMesh resultLaunchTotal;
    [Configured]
    public plkTextMesh resultTime;
    [Configured]
    public Component victoryPartA;
    [Configured]
    public Component victoryPartB;
    [Configured]
    public plkTextMesh revealedLetterText;
    [Configured]
    public plkTextMesh codePhraseText;
    [Configured]
    public Component victoryPartC;
    [Configured]
    public plkDimensionedSprite[] resultBars = new plkDimensionedSprite[3];
    [Configured]
    public Component worldStatistics;
    [Configured]
    public ProgressRecord progress;
    [Configured]
    public GameObject strikeMarkerSource;
    [Configured]
    public GameObject strikeMarkerParent;
    [Configured]
    public Renderer glowFront;
    [Configured]
    public Renderer glowBack;
    [Configured]
    public Renderer hazeLayer;
    [Configured]
    public plkBaseSprite warOverlay;
    [Configured]
    public plkBaseSprite[] warStartPieces = new plkBaseSprite[0];
    [Configured]
    public plkTextMesh[] endingTexts = new plkTextMesh[2];
    [Configured]
    public GameObject endingButton;
    [Configured]
    public Transform cardPanel;
    [Configured]
    public plkTextMesh cardTitle;
    [Configured]
    public plkTextMesh cardName;
    [Configured]
    public plkBaseSprite cardPicture;
    [Configured]
    public GameObject hintOverlay;
    [Configured]
    public GameObject hintPartA;
    [Configured]
    public GameObject hintPartB;
    [Configured]
    public GameObject hintPartC;
    [Configured]
    public plkTextMesh valueText;
    [Configured]
    public plkTextMesh resultsValueText;
    [Configured]
    public Animation tickerAnimation;
    [Configured]
    public plkBaseSprite[] tickerIcons = new plkBaseSprite[2];
    [Configured]
    public plkTextMesh[] tickerTexts = new plkTextMesh[2];
    [NonSerialized]
    public Queue<QueuedEvent> eventQueue;
    [NonSerialized]
    public Queue<AllianceNewsEntry> newsQueue;
    [Configured]
    public GameSoundManager sound;
    [Configured]
    public RandomEventSpawner eventSpawner;
    [Configured]
    public plkBaseSprite newsPicture;
    [Configured]
    public plkTextMesh newsText;
    [Configured]
    public plkBaseSprite newsBack;
    [Configured]
    public Transform medalsPanel;
    [Configured]
    public plkTextMesh medalsValueText;
    [Configured]
    public Transform listContent;
    [Configured]
    public plkBaseSprite[] medalIcons = new plkBaseSprite[0];
    [Configured]
    public plkTextMesh[] medalTexts = new plkTextMesh[0];
    [Configured]
    public plkBaseSprite[] medalFrames = new plkBaseSprite[0];
    [Configured]
    public Behaviour springSwitch;
    public string codePhrase = GameTexts.Get("flow", "codePhrase");
    // The letter puzzle's table from cipher letter to plain letter, 18 pairs in a fixed order.
    public readonly List<KeyValuePair<string, string>> letterTable = new List<KeyValuePair<string, string>>();

    // Value fields.
    public int currentScreen;
    public int selectedTechBranch;
    public int selectedTechLevel;
    public int selectedWeapon;
    public float savedTimeScale = NormalSpeed;
    public int allianceCursor;
    public int briefingLine;
    public bool isPaused;
    public int musicSteps = 5;
    public int soundSteps = 5;
    public int qualityLevel;
    public int minOpponents = 2;
    public int opponentBase = 2;
    public int maxOpponents;
    public int opponentCount;
    public bool cardShown;
    public bool showFirstRunHint = true;
    public int selectedAlliance;
    public bool skipRequested;
    public bool newsBusy;
    public bool resultsHintShown;
    public bool dialogFlagBackup;
    public float savedCameraDistance = 300f;
    [Configured]
    public float listTop;
    [Configured]
    public float listBottom;
    public bool medalsOpen;

    // Pauses in force: only the first saves the speed and only the last restores it.
    [NonSerialized]
    public int pauseDepth;
    // The last alliance card asked for (0: none yet).
    [NonSerialized]
    public int lastAllianceCard;

    // One end-of-frame wait for every per-frame loop of the game: the engine only reads its type.
    public static readonly WaitForEndOfFrame EndOfFrame = new WaitForEndOfFrame();

    static readonly string Cursor = GameTexts.Get("flow", "cursor");
    static readonly string CompletionSuffix = GameTexts.Get("flow", "completionSuffix");

    // The operations buttons name, looked up once per name and kind of argument.
    static readonly Dictionary<string, MethodInfo> s_NoArgumentOperations =
        new Dictionary<string, MethodInfo>();
    static readonly Dictionary<string, MethodInfo> s_IntOperations = new Dictionary<string, MethodInfo>();
    static readonly Type[] s_IntArgument = { typeof(int) };

    Action<plkUIItem> m_OnButton;
    Action<IList<object>> m_OnCloud;

    public GameController()
    {
        string cipher = GameTexts.Get("flow", "cipherLetters");
        string plain = GameTexts.Get("flow", "plainLetters");
        for (int i = 0; i < cipher.Length && i < plain.Length; i++)
            letterTable.Add(new KeyValuePair<string, string>(cipher.Substring(i, 1), plain.Substring(i, 1)));
    }

    // The cipher letters of the table, joined in its order.
    public string LetterTableKeys()
    {
        System.Text.StringBuilder keys = new System.Text.StringBuilder(letterTable.Count);
        foreach (KeyValuePair<string, string> pair in letterTable)
            keys.Append(pair.Key);
        return keys.ToString();
    }

    void Awake()
    {
        LoadTechTexts();
        if (nationDialog != null)
        {
            nationDialog.inputLocked = true;
            // The dialog may wake before the bootstrap hands out the controller.
            if (nationDialog.gameController == null)
                nationDialog.gameController = this;
        }
        eventQueue = new Queue<QueuedEvent>();
        newsQueue = new Queue<AllianceNewsEntry>();
        if (cameraRig != null)
            cameraRig.enabled = false;
        // The quality the engine restored at start, not the scene's value.
        qualityLevel = Mathf.Clamp(PlayerPrefs.GetInt(QualityPreferenceKey, qualityLevel), 0,
                                   (int)QualityLevel.Beautiful);
        if (IsOldDevice(iPhone.generation))
        {
            DisableRenderer(hazeLayer);
            DisableRenderer(glowBack);
        }
        FindGlobeLayers();
        AIManager manager = AIManager.Instance;
        if (manager != null)
        {
            manager.Scene = new FlowGameScene(this);
            if (nationDialog != null)
                manager.SetPaceSource(nationDialog);
        }
    }

    // The generated globe carries its crater and reveal layers; a level whose text cannot name
    // them (they are made after the scene is) leaves the fields to this lookup. The overlay made
    // with the globe cannot name the level's sound manager either: its beats sound on the
    // controller's.
    void FindGlobeLayers()
    {
        GameObject globe =
            globeTexture != null && revealOverlay != null ? null : GameObject.Find(GameNames.GlobeObject);
        if (globe != null && globeTexture == null)
            globeTexture = globe.GetComponent<CraterPainter>();
        if (globe != null && revealOverlay == null)
            revealOverlay = globe.GetComponent<RevealOverlay>();
        if (revealOverlay != null && revealOverlay.soundManager == null)
            revealOverlay.soundManager = sound;
    }

    // The engine's key of the quality level it restores at start.
    public const string QualityPreferenceKey = "VornaGraphicsQuality";

    // The iPhone 3GS, 4 and 4S and the iPad 2 lose the haze and the back glow.
    public static bool IsOldDevice(iPhoneGeneration generation)
    {
        int value = (int)generation;
        return value == 8 || value == 11 || value == 10 || value == 3;
    }

    static void DisableRenderer(Renderer renderer)
    {
        if (renderer != null)
            renderer.enabled = false;
    }

    void OnEnable()
    {
        savedCameraDistance = 300f;
        if (m_OnButton == null)
            m_OnButton = OnButtonClicked;
        if (m_OnCloud == null)
            m_OnCloud = OnCloudValuesChanged;
        for (int i = 0; i < buttons.Length; i++)
        {
            if (buttons[i] != null)
                buttons[i].ItemEvent += m_OnButton;
        }
        iCloudManager.KeyValueStoreDidChangeEvent += m_OnCloud;
    }

    void OnDisable()
    {
        for (int i = 0; i < buttons.Length; i++)
        {
            if (buttons[i] != null)
                buttons[i].ItemEvent -= m_OnButton;
        }
        iCloudManager.KeyValueStoreDidChangeEvent -= m_OnCloud;
    }

    // The list spring: content dragged past an end comes back to it.
    void Update()
    {
        if (springSwitch == null || !springSwitch.enabled || listContent == null)
            return;
        Vector3 position = listContent.localPosition;
        if (listTop < position.y)
        {
            Vector3 target = new Vector3(position.x, listTop, position.z);
            position = Vector3.Lerp(position, target, 10f * Time.deltaTime);
            listContent.localPosition = position.y - listTop < 0.05f ? target : position;
        }
        else if (position.y < listBottom)
        {
            Vector3 target = new Vector3(position.x, listBottom, position.z);
            position = Vector3.Lerp(position, target, 10f * Time.deltaTime);
            listContent.localPosition = position.y - listBottom > -0.05f ? target : position;
        }
    }

    // The list's drag recognizer: the content follows the finger, past the ends too.
    public void OnDragList(DragGesture gesture)
    {
        if (listContent == null || gesture == null)
            return;
        Vector3 position = listContent.localPosition;
        listContent.localPosition =
            new Vector3(position.x, position.y + gesture.Movement.y / 250f, position.z);
    }

    // A button's object name is an operation of this class and one character: a digit is the
    // operation's argument, anything else calls it without one. A name that names no such
    // operation does nothing; an operation that throws is logged and the press goes no further.
    public void OnButtonClicked(plkUIItem item)
    {
        if (item == null)
            return;
        Dispatch(item.gameObject.name);
    }

    public void Dispatch(string buttonName)
    {
        if (string.IsNullOrEmpty(buttonName))
            return;
        string operation = buttonName.Substring(0, buttonName.Length - 1);
        char last = buttonName[buttonName.Length - 1];
        MethodInfo method;
        object[] arguments;
        if (last >= '0' && last <= '9')
        {
            method = Operation(s_IntOperations, operation, s_IntArgument);
            arguments = new object[] { last - '0' };
        }
        else
        {
            method = Operation(s_NoArgumentOperations, operation, Type.EmptyTypes);
            arguments = null;
        }
        if (method == null)
            return;
        try
        {
            method.Invoke(this, arguments);
        }
        catch (TargetInvocationException thrown)
        {
            Debug.LogError(
                "GameController: the button " + buttonName + " failed: " +
                (thrown.InnerException != null ? thrown.InnerException.ToString() : thrown.ToString()));
        }
    }

    static MethodInfo Operation(Dictionary<string, MethodInfo> cache, string name, Type[] parameters)
    {
        MethodInfo method;
        if (cache.TryGetValue(name, out method))
            return method;
        method = typeof(GameController)
                     .GetMethod(name, BindingFlags.Public | BindingFlags.Instance | BindingFlags.DeclaredOnly,
                                null, parameters, null);
        if (method != null && method.ReturnType != typeof(void))
            method = null;
        cache[name] = method;
        return method;
    }

    // The text appears letter by letter with a cursor behind it, each step waiting the delay
    // times the time scale, so that it types at its real speed whatever the game speed. One wait
    // serves every step until the scale changes.
    public IEnumerator TypeText(string text, plkTextMesh target, float secondsPerCharacter)
    {
        if (text == null)
            text = "";
        WaitForSeconds wait = null;
        float waited = 0f;
        for (int i = 0; i <= text.Length; i++)
        {
            if (target != null)
            {
                target.text = i < text.Length ? text.Substring(0, i) + Cursor : text;
                target.Commit();
            }
            float delay = secondsPerCharacter * Time.timeScale;
            if (wait == null || delay != waited)
            {
                wait = new WaitForSeconds(delay);
                waited = delay;
            }
            yield return wait;
        }
    }

    // Retypes every text of the array with its own text.
    void Retype(plkTextMesh[] texts, float secondsPerCharacter)
    {
        for (int i = 0; i < texts.Length; i++)
        {
            if (texts[i] != null)
                StartCoroutine(TypeText(texts[i].text, texts[i], secondsPerCharacter));
        }
    }

    string CompletionText()
    {
        float completion = progress != null ? progress.completion : 0f;
        return completion.ToString(CultureInfo.InvariantCulture) + CompletionSuffix;
    }

    public new void DestroyObject(VornaEngine.Object target) { Destroy(target);
}

// The cloud's values changed: the progress is read again and the screen on show redrawn.
void OnCloudValuesChanged(IList<object> keys)
{
    Debug.Log(GameTexts.Get("flow", "cloudChanged"));
    if (keys == null)
        Debug.Log(GameTexts.Get("flow", "cloudNoKeys"));
    else
    {
        for (int i = 0; i < keys.Count; i++)
            Debug.Log("  " + keys[i]);
    }
    Debug.Log(GameTexts.Get("flow", "cloudEnd"));
    if (progress != null)
        progress.LoadAfterCloudChange();
    else if (ProgressRecord.Instance != null)
        ProgressRecord.Instance.LoadAfterCloudChange();
    if (currentScreen == ScreenId.MainMenu && valueText != null)
        StartCoroutine(TypeText(CompletionText(), valueText, MenuTyping));
    if (currentScreen == ScreenId.AllianceSelection)
    {
        ComputeOpponentRange();
        ShowAllianceDetails(selectedAlliance);
        RefreshAllianceButtons();
        Retype(allianceMenuTexts, MenuTyping);
    }
}
}
