using System;
using System.Collections;
using System.Runtime.CompilerServices;
using Services.Ombrel;
using Tavrix;
using VornaEngine;

// Starts the game scene and survives level loads: picks the interface layout by the device's
// generation (one of each pair of candidate roots stays, the other is destroyed), hands out the
// game controller and the screen-state controller found on the kept roots, starts analytics and
// sharing, shows and hides the message dialog, runs actions later and asks for a review.
public class SceneBootstrap : MonoBehaviour
{
    public const int ReviewLaunches = 5;
    public const float ReviewHours = 72.0f;

    public static SceneBootstrap Instance { get; internal set; }

    public GameObject dialogInstance;
    public Behaviour startBehaviour;
    [Configured]
    public Behaviour startTarget;
    [Configured]
    public GameObject controllerRootA;
    [Configured]
    public GameObject controllerRootB;
    [Configured]
    public GameObject screenRootA;
    [Configured]
    public GameObject screenRootB;
    public GameObject controllerRoot;
    public GameController gameController;
    public GameObject screenRoot;
    public Component screenStates;
    public bool familyMarkerAbsent;

    public event EventHandler<DialogShownArgs> dialogShownChanged;

    public GameObject ControllerRoot
    {
        get {
            return controllerRoot;
        }
    }

    public GameController GameController
    {
        get {
            return gameController;
        }
    }

    public GameObject ScreenRoot
    {
        get {
            return screenRoot;
        }
    }

    // The globe's screen-state controller, found on the kept screen root by its type name.
    public Component ScreenStates
    {
        get {
            return screenStates;
        }
    }

    public bool FamilyMarkerAbsent
    {
        get {
            return familyMarkerAbsent;
        }
    }

    void Awake()
    {
        DontDestroyOnLoad(gameObject);
        Instance = this;
        // The device-services plug-in answers (the review prompt's among them) to the object named
        // after its manager, which the manager's class makes once when it is first used. A manager
        // placed in the scene would be a second one: the class makes its own while the scene's is
        // still being built.
        RuntimeHelpers.RunClassConstructor(typeof(OmbrelManager).TypeHandle);
        SeedFromCommandLine();
        NationsReport.AttachFromCommandLine(gameObject);
    }

    // "seed=N" on the command line, as the headless war takes it, makes the computer players'
    // choices the same in every run (the streams are seeded from the clock otherwise).
    static void SeedFromCommandLine()
    {
        string prefix = GameNames.SeedKey + "=";
        foreach (string argument in Environment.GetCommandLineArgs())
        {
            uint seed;
            if (argument.StartsWith(prefix, StringComparison.Ordinal) &&
                uint.TryParse(argument.Substring(prefix.Length), System.Globalization.NumberStyles.None,
                              System.Globalization.CultureInfo.InvariantCulture, out seed))
                GameRandom.SetRootSeed(seed);
        }
    }

    void Start()
    {
        ChooseLayout();
        GameAnalytics.StartSession(ServiceSettings.Get(GameNames.AnalyticsKeySetting, ""));
        startBehaviour = startTarget;
        if (startBehaviour != null)
            startBehaviour.enabled = true;
        SocialShare.Instance.Init();
    }

    void ChooseLayout()
    {
        string generation = iPhone.generation.ToString();
        if (generation.IndexOf(GameNames.DeviceFamilyMarker, StringComparison.Ordinal) < 0)
            familyMarkerAbsent = true;
        if (familyMarkerAbsent)
        {
            DestroyCandidate(controllerRootB);
            DestroyCandidate(screenRootB);
            controllerRoot = controllerRootA;
            screenRoot = screenRootA;
        }
        else
        {
            DestroyCandidate(controllerRootA);
            DestroyCandidate(screenRootA);
            controllerRoot = controllerRootB;
            screenRoot = screenRootB;
        }
        Debug.Log("SceneBootstrap: " + generation + ", layout " + (familyMarkerAbsent ? "A" : "B") + " kept");
        if (controllerRoot != null)
        {
            controllerRoot.SetActive(true);
            gameController = controllerRoot.GetComponent<GameController>();
        }
        if (screenRoot != null)
            screenStates = screenRoot.GetComponent(GameNames.ScreenStateControllerType);
    }

    // A candidate the scene lacks has nothing to destroy.
    static void DestroyCandidate(GameObject candidate)
    {
        if (candidate != null)
            Destroy(candidate);
    }

    public void ShowMessage(string title, string text, Texture picture, Action<string> callback)
    {
        if (dialogInstance != null)
            HideMessage();
        RaiseDialogShown(true);
        string label = GameTexts.Get("share", "confirmButton");
        string path = familyMarkerAbsent ? GameNames.MessageDialogPrefabB : GameNames.MessageDialogPrefabA;
        GameObject prefab = Resources.Load(path) as GameObject;
        // Without its prefab the dialog goes as soon as it came: the handlers hear that, and the
        // callback runs as on its button, so a caller waiting for it (the help pages' pause) goes on.
        if (prefab == null)
        {
            Debug.LogError("SceneBootstrap: the message dialog '" + path + "' is not among the resources.");
            RaiseDialogShown(false);
            if (callback != null)
                callback(label.ToLower(System.Globalization.CultureInfo.CurrentCulture));
            return;
        }
        dialogInstance = (GameObject)Instantiate(prefab);
        if (controllerRoot != null)
            dialogInstance.transform.parent = controllerRoot.transform;
        dialogInstance.transform.localPosition = new Vector3(0f, 0f, 1f);
        IMessageDialog dialog = dialogInstance.GetComponent(GameNames.MessageDialogType) as IMessageDialog;
        if (dialog != null)
            dialog.Setup(title, text, label, picture, callback);
    }

    public void HideMessage()
    {
        if (dialogInstance == null)
            return;
        Destroy(dialogInstance);
        dialogInstance = null;
        Resources.UnloadUnusedAssets();
        RaiseDialogShown(false);
    }

    void RaiseDialogShown(bool shown)
    {
        EventHandler<DialogShownArgs> handler = dialogShownChanged;
        if (handler != null)
            handler(this, new DialogShownArgs { shown = shown });
    }

    // Runs the action once after that many game seconds.
    public void CallLater(Action action, float seconds)
    {
        StartCoroutine(RunLater(action, seconds));
    }

    static IEnumerator RunLater(Action action, float seconds)
    {
        yield return new WaitForSeconds(seconds);
        action();
    }

    // The plug-in prompts after enough launches and hours.
    public static void AskForReview()
    {
        OmbrelBinding.AskForReview(ReviewLaunches, ReviewHours, GameTexts.Get("review", "title"),
                                   GameTexts.Get("review", "message"),
                                   GameTexts.Get("review", "storeIdentifier"));
    }
}
