using System;
using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using System.Reflection;
using AI;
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
    public Transform[] screenPanels = new Transform[0];
    public GameObject[] screenRoots = new GameObject[0];
    public TitleIntro titleIntro;
    public GameObject globeIntroTarget;
    public GameObject[] statusIcons = new GameObject[5];
    public plkTextMesh[] optionsTexts = new plkTextMesh[0];
    public plkTextMesh[] mainMenuTexts = new plkTextMesh[0];
    public plkTextMesh[] introTexts = new plkTextMesh[0];
    public plkTextMesh[] allianceMenuTexts = new plkTextMesh[0];
    public plkTextMesh[] gameHudTexts = new plkTextMesh[0];
    public plkTextMesh[] gameMenuTexts = new plkTextMesh[0];
    public plkTextMesh[] resultLabels = new plkTextMesh[0];
    public plkBaseSprite allianceTitlePicture;
    public plkTextMesh[] allianceTitleTexts = new plkTextMesh[2];
    public plkBaseSprite[] goalIcons = new plkBaseSprite[0];
    public plkTextMesh[] goalOpenTexts = new plkTextMesh[0];
    public plkTextMesh[] goalDoneTexts = new plkTextMesh[0];
    public plkBaseSprite[] allianceButtons = new plkBaseSprite[11];
    public plkBaseSprite[] startTechBars = new plkBaseSprite[20];
    public Alliance.Name[] allianceOrderB = new Alliance.Name[11];
    public Alliance.Name[] allianceOrder = new Alliance.Name[11];
    public plkTextMesh[] techInfoTexts = new plkTextMesh[2];
    public plkBaseSprite[] techIcons = new plkBaseSprite[20];
    public plkBaseSprite[] techFrames = new plkBaseSprite[20];
    public plkBaseSprite[] weaponIcons = new plkBaseSprite[0];
    public plkBaseSprite[] techConnectors = new plkBaseSprite[8];
    public Vector3[] weaponMarkerPositions = new Vector3[0];
    public Component[] weaponBadges = new Component[0];
    public string[] weaponTitles = new string[0];
    public string[] weaponDescriptions = new string[0];
    public string[] techTitles = new string[20];
    public string[] techDescriptions = new string[20];
    public GameObject buyMarker;
    public GameObject buyArrow;
    public Vector3[] techMarkerPositions = new Vector3[20];
    public bool[] markerOnRight = new bool[20];
    // The buy arrow's side for each weapon (index weapon - 1).
    public bool[] weaponMarkerOnRight = new bool[0];
    public plkBaseSprite[] branchMarkers = new plkBaseSprite[0];
    public GameObject[] statusIcons3 = new GameObject[3];
    public plkUIItem[] buttons = new plkUIItem[0];
    public NationEventDialog nationDialog;
    [NonSerialized]
    public TechTree playerTechTree;
    public string[] briefingLines = new string[0];
    public plkBaseSprite briefingBack;
    public plkTextMesh briefingText;
    public plkDimensionedSprite briefingBar;
    public GameObject[] confirmDialog = new GameObject[3];
    public GameObject[] settingsPanel = new GameObject[3];
    public plkTextMesh confirmQuestion;
    public Transform clockMinuteHand;
    public Transform clockHourHand;
    public plkTextMesh clockText;
    public plkBaseSprite speedIcon;
    public plkBaseSprite speedButton;
    public GameObject fastIndicator;
    public Animation fastAnimation;
    public plkBaseSprite[] musicBars = new plkBaseSprite[0];
    public plkBaseSprite[] soundBars = new plkBaseSprite[0];
    public plkTextMesh qualityText;
    public ShakeEffect cameraRig;
    public MenuOrbit menuOrbit;
    public CraterPainter globeTexture;
    public RevealOverlay revealOverlay;
    public plkTextMesh opponentText;
    public plkTextMesh resultTitle;
    public plkBaseSprite resultPicture;
    public plkTextMesh resultAlliance;
    public plkTextMesh resultDestroyed;
    public plkTextMesh resultCasualties;
    public plkTextMesh resultLaunchTotal;
    public plkTextMesh resultTime;
    public Component victoryPartA;
    public Component victoryPartB;
    public plkTextMesh revealedLetterText;
    public plkTextMesh codePhraseText;
    public Component victoryPartC;
    public plkDimensionedSprite[] resultBars = new plkDimensionedSprite[3];
    public Component worldStatistics;
    public ProgressRecord progress;
    public GameObject strikeMarkerSource;
    public GameObject strikeMarkerParent;
    public Renderer glowFront;
    public Renderer glowBack;
    public Renderer hazeLayer;
    public plkBaseSprite warOverlay;
    public plkBaseSprite[] warStartPieces = new plkBaseSprite[0];
    public plkTextMesh[] endingTexts = new plkTextMesh[2];
    public GameObject endingButton;
    public Transform cardPanel;
    public plkTextMesh cardTitle;
    public plkTextMesh cardName;
    public plkBaseSprite cardPicture;
    public GameObject hintOverlay;
    public GameObject hintPartA;
    public GameObject hintPartB;
    public GameObject hintPartC;
    public plkTextMesh valueText;
    public plkTextMesh resultsValueText;
    public Animation tickerAnimation;
    public plkBaseSprite[] tickerIcons = new plkBaseSprite[2];
    public plkTextMesh[] tickerTexts = new plkTextMesh[2];
    [NonSerialized]
    public Queue<QueuedEvent> eventQueue;
    [NonSerialized]
    public Queue<AllianceNewsEntry> newsQueue;
    public GameSoundManager sound;
    public RandomEventSpawner eventSpawner;
    public plkBaseSprite newsPicture;
    public plkTextMesh newsText;
    public plkBaseSprite newsBack;
    public Transform medalsPanel;
    public plkTextMesh medalsValueText;
    public Transform listContent;
    public plkBaseSprite[] medalIcons = new plkBaseSprite[0];
    public plkTextMesh[] medalTexts = new plkTextMesh[0];
    public plkBaseSprite[] medalFrames = new plkBaseSprite[0];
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
    public float listTop;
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
    static readonly Dictionary<string, MethodInfo> s_NoArgumentOperations = new Dictionary<string, MethodInfo>();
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
        qualityLevel = Mathf.Clamp(PlayerPrefs.GetInt(QualityPreferenceKey, qualityLevel), 0, (int)QualityLevel.Beautiful);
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
    // them (they are made after the scene is) leaves the fields to this lookup.
    void FindGlobeLayers()
    {
        if (globeTexture != null && revealOverlay != null)
            return;
        GameObject globe = GameObject.Find(GameNames.GlobeObject);
        if (globe == null)
            return;
        if (globeTexture == null)
            globeTexture = globe.GetComponent<CraterPainter>();
        if (revealOverlay == null)
            revealOverlay = globe.GetComponent<RevealOverlay>();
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
        listContent.localPosition = new Vector3(position.x, position.y + gesture.Movement.y / 250f, position.z);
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
            Debug.LogError("GameController: the button " + buttonName + " failed: " +
                           (thrown.InnerException != null ? thrown.InnerException.ToString() : thrown.ToString()));
        }
    }

    static MethodInfo Operation(Dictionary<string, MethodInfo> cache, string name, Type[] parameters)
    {
        MethodInfo method;
        if (cache.TryGetValue(name, out method))
            return method;
        method = typeof(GameController).GetMethod(name, BindingFlags.Public | BindingFlags.Instance | BindingFlags.DeclaredOnly,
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

    public new void DestroyObject(VornaEngine.Object target)
    {
        Destroy(target);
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
