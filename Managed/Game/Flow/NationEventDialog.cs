using System;
using System.Collections;
using System.Collections.Generic;
using System.Reflection;
using AI;
using VornaEngine;

// The player's interaction controller: taps on the globe become orders. A tap on one of the
// player's own idle nations opens its panel and slows the game; the panel's buttons build,
// dismantle, research, open the tech panel or start choosing a target for a launch, an
// intercept or an invasion, which the next tap gives. The command buttons start the salvo and
// super-weapon aims. It also keeps the play time and the launch total, shows the first minutes'
// help pages, and is the AI manager's pace source (the player's side) and the view the player's
// tech tree links to (its Intelligence branch acts through it).
//
// Its modes are InteractionMode's. The operations the buttons call are in
// NationEventDialog.Operations.cs.
public partial class NationEventDialog : MonoBehaviour, IPaceSource, IRadialMenuOwner, ITechTreeView
{
    public const float HideClipSpeed = 1.5f;
    public const float AimClipSpeed = 2f;
    public const float TapRayDistance = 514f;
    public const float SalvoCooldownSeconds = 15f;
    public const int HintFrameStep = 10;
    public const int RocketHintStock = 9;

    static readonly string[] s_HideClips = { GameNames.PanelHideClip1, GameNames.PanelHideClip2,
                                             GameNames.PanelHideClip3 };
    public static readonly int[] FirstHints = { 1, 2, 3 };
    public static readonly int[] HalfMinuteHints = { 4, 5, 6, 7 };
    public static readonly int[] MinuteHints = { 8, 9, 10, 11, 12, 13 };
    public static readonly int[] RocketHints = { 15, 16 };

    public Nation selectedNation;
    public Nation targetNation;
    public Transform aimMarker;
    public Animation[] panelAnimations = new Animation[3];
    public Transform panelTransform;
    public Collider[] panelColliders = new Collider[3];
    public ScreenStateController screenStates;
    public GameController gameController;
    public NationPicker picker;
    public plkUIItem[] buttons = new plkUIItem[0];
    [NonSerialized]
    public AIStrategist playerAlliance;
    [NonSerialized]
    public AIManager registry;
    public MonoBehaviour salvoButton;
    public bool inputLocked;
    public Alliance.Name playerAllianceName;
    public bool modeChanged;
    public InteractionMode interactionMode;
    public bool hidePending;
    public int frameCount;
    public bool allHintsShown;
    public float hintTimer;
    public bool[] hintsShown = new bool[4];
    public bool tapBlocked;
    public float playTime;
    public float launchTotal;

    public event EventHandler Notified;
    public event EventHandler<ModeChangedArgs> ModeChanged;

    public AIStrategist Strategist
    {
        get {
            return playerAlliance;
        }
        set {
            playerAlliance = value;
        }
    }

    public AIStrategist PlayerAlliance
    {
        get {
            return playerAlliance;
        }
        set {
            playerAlliance = value;
        }
    }

    public bool InputLock
    {
        get {
            return inputLocked;
        }
    }

    // False once the component is destroyed.
    public bool IsAlive
    {
        get {
            return this != null;
        }
    }
    public bool TapBlocked
    {
        get {
            return tapBlocked;
        }
    }

    public void ToggleInputLock()
    {
        inputLocked = !inputLocked;
    }

    public void SetInputLock(bool locked)
    {
        inputLocked = locked;
    }

    public void SetTapBlocked(bool blocked)
    {
        tapBlocked = blocked;
    }

    // Tells the computer players that the player acted (their pace follows it).
    public void Notify()
    {
        EventHandler handler = Notified;
        if (handler != null)
            handler(this, EventArgs.Empty);
    }

    void Awake()
    {
        TakeBootstrapRoots();
        registry = AIManager.Instance;
        if (registry != null)
            registry.SetPaceSource(this);
        GameObject salvo = GameObject.Find(GameNames.SalvoButtonObject);
        if (salvo != null)
            salvoButton = salvo.GetComponent<MonoBehaviour>();
        // The generated globe's picker is made after the level's own objects, which cannot name it.
        if (picker == null)
        {
            VornaEngine.Object[] pickers = FindObjectsOfType(typeof(NationPicker));
            if (pickers.Length > 0)
                picker = (NationPicker)pickers[0];
        }
    }

    // The bootstrap keeps one of its layouts in its own Start, after every Awake: what it had
    // not chosen yet is taken again here.
    void Start()
    {
        TakeBootstrapRoots();
    }

    void TakeBootstrapRoots()
    {
        SceneBootstrap bootstrap = SceneBootstrap.Instance;
        if (bootstrap == null)
            return;
        if (bootstrap.GameController != null)
            gameController = bootstrap.GameController;
        if (bootstrap.ScreenStates != null)
            screenStates = bootstrap.ScreenStates as ScreenStateController;
        if (bootstrap.ScreenRoot != null)
            panelTransform = bootstrap.ScreenRoot.transform;
    }

    void OnEnable()
    {
        for (int i = 0; i < buttons.Length; i++)
        {
            if (buttons[i] != null)
                buttons[i].ItemEvent += DispatchButton;
        }
    }

    void OnDisable()
    {
        for (int i = 0; i < buttons.Length; i++)
        {
            if (buttons[i] != null)
                buttons[i].ItemEvent -= DispatchButton;
        }
    }

    public void DispatchButton(plkUIItem item)
    {
        if (item != null)
            Dispatch(item.gameObject.name);
    }

    // A button is named after the operation it calls and one character more: a digit is the
    // operation's argument. A failure inside the operation is logged, not lost.
    public void Dispatch(string buttonName)
    {
        if (string.IsNullOrEmpty(buttonName))
            return;
        string operation = buttonName.Substring(0, buttonName.Length - 1);
        char last = buttonName[buttonName.Length - 1];
        bool digit = last >= '0' && last <= '9';
        MethodInfo method =
            typeof(NationEventDialog)
                .GetMethod(operation, BindingFlags.Public | BindingFlags.Instance | BindingFlags.DeclaredOnly,
                           null, digit ? new[] { typeof(int) } : Type.EmptyTypes, null);
        if (method == null)
            return;
        try
        {
            method.Invoke(this, digit ? new object[] { last - '0' } : null);
        }
        catch (TargetInvocationException thrown)
        {
            Debug.LogError(
                "NationEventDialog: the button " + buttonName + " failed: " +
                (thrown.InnerException != null ? thrown.InnerException.ToString() : thrown.ToString()));
        }
    }

    void Update()
    {
        if (inputLocked)
            return;
        playTime += Time.deltaTime;
        if (!tapBlocked && !modeChanged && Input.GetMouseButtonUp(0))
        {
            bool dragged = Input.touchCount > 0 && Input.GetTouch(0).phase == TouchPhase.Moved;
            Vector3 mouse = Input.mousePosition;
            if (!OnMenuItem(mouse))
                Release(new Vector2(mouse.x, mouse.y), dragged);
        }
        if (modeChanged)
            modeChanged = false;
        if (!tapBlocked && Input.GetMouseButtonDown(0))
        {
            Vector3 mouse = Input.mousePosition;
            Press(new Vector2(mouse.x, mouse.y));
        }
        StepHints(Time.deltaTime);
    }

    // A target tap released at the screen point; a drag only hides the side panels.
    public void Release(Vector2 screen, bool dragged)
    {
        if (dragged)
        {
            SetPanelColliders(false);
            HidePanels();
            return;
        }
        switch (interactionMode)
        {
        case InteractionMode.Idle:
            selectedNation = Pick(screen);
            GameEventLog.Record("tap " + (selectedNation != null
                                              ? selectedNation.name + " state " + selectedNation.state
                                              : "nothing"));
            if (selectedNation != null && IsPlayers(selectedNation) && selectedNation.state == Nation.Ready)
                OpenPanel(selectedNation);
            break;
        case InteractionMode.PanelOpen:
        case InteractionMode.BuildMenu:
        case InteractionMode.DismantleMenu:
            SelectNationAt(screen);
            break;
        case InteractionMode.FireTarget:
            FireTap(screen);
            break;
        case InteractionMode.InvasionTarget:
            InvasionTap(screen);
            break;
        case InteractionMode.SalvoTarget:
        case InteractionMode.WeaponAim:
            AimTap(screen, interactionMode == InteractionMode.SalvoTarget ? 1 : 2);
            break;
        }
    }

    // The release on one of the radial menu's buttons presses it, whichever behaviour sees the tap
    // first: it picks no nation behind the button.
    static bool OnMenuItem(Vector3 screen)
    {
        RaycastHit hit;
        return RadialMenu.ColliderUnder(screen, out hit);
    }

    Nation Pick(Vector2 screen)
    {
        return picker != null ? picker.PickAtScreen(screen) : null;
    }

    bool IsPlayers(Nation nation)
    {
        return nation.alliance == playerAllianceName;
    }

    void SelectNationAt(Vector2 screen)
    {
        Nation picked = Pick(screen);
        if (picked == null)
            return;
        if (picked == selectedNation)
        {
            interactionMode = InteractionMode.Idle;
            ResumeNormalSpeed();
            if (screenStates != null)
                screenStates.RefreshAndReturn();
            selectedNation.HideInvasionTargets();
            selectedNation = null;
            return;
        }
        if (!IsPlayers(picked))
            return;
        if (selectedNation != null)
            selectedNation.HideInvasionTargets();
        selectedNation = picked;
        if (picked.state == Nation.Ready)
            OpenPanel(picked);
    }

    public void OpenPanel(Nation nation)
    {
        if (screenStates == null)
            TakeBootstrapRoots();
        TechTree tree = PlayerTree(nation);
        bool hasRockets = nation.GetRocketTotal() > 0;
        bool[] options = { hasRockets,
                           false,
                           nation.HasInterceptTarget(),
                           nation.HasInvadableNeighbour(),
                           nation.CanStoreMore(),
                           true,
                           hasRockets };
        bool[] display = { tree.FeatureB0L1, tree.FeatureB0L3, tree.FeatureB3L3, tree.DetailsVisible,
                           tree.PanelEntriesVisible };
        if (panelTransform != null)
        {
            panelTransform.position = nation.transform.position;
            panelTransform.LookAt(Vector3.Zero);
            panelTransform.Translate(new Vector3(0f, 0f, -2f), Space.Local);
        }
        if (screenStates != null)
            screenStates.ShowState(options, display);
        nation.ShowTargetMark();
        if (gameController != null)
            gameController.ShowNormalSpeed();
        SetTimeScale(tree.SlowMotionScale);
        interactionMode = InteractionMode.PanelOpen;
        RaiseModeChanged();
    }

    TechTree PlayerTree(Nation nation)
    {
        if (playerAlliance != null && playerAlliance.TechTree != null)
            return playerAlliance.TechTree;
        return nation.GetStateRecord();
    }

    // The flying object three parents above the collider, when the ray hits one.
    static GlobeObject FlyingObjectUnder(RaycastHit hit)
    {
        if (hit.collider == null || hit.collider.gameObject.tag != GameNames.RocketTag)
            return null;
        Transform up = hit.collider.transform;
        for (int i = 0; i < 3 && up != null; i++)
            up = up.parent;
        return up != null ? up.GetComponent<GlobeObject>() : null;
    }

    bool RayAt(Vector2 screen, out RaycastHit hit)
    {
        hit = new RaycastHit();
        Camera eye = picker != null && picker.mainCamera != null ? picker.mainCamera : Camera.main;
        if (eye == null)
            return false;
        return Physics.Raycast(eye.ScreenPointToRay(new Vector3(screen.x, screen.y, 0f)), out hit,
                               TapRayDistance);
    }

    void FireTap(Vector2 screen)
    {
        SetPanelColliders(false);
        RaycastHit hit;
        bool struck = RayAt(screen, out hit);
        GlobeObject flying = struck ? FlyingObjectUnder(hit) : null;
        if (flying != null)
        {
            if (selectedNation != null)
                selectedNation.Intercept(null, flying);
            FinishOrder();
            return;
        }
        Nation target = Pick(screen);
        if (target != null && IsPlayers(target))
        {
            FinishOrder();
            return;
        }
        if (HideClipPlaying(0))
        {
            hidePending = true;
            return;
        }
        PlayHideClip(0);
        if (selectedNation != null)
            selectedNation.FireAt(target, struck ? hit.point : Vector3.Zero, null);
        FinishOrder();
        TurnUpdateA();
    }

    void InvasionTap(Vector2 screen)
    {
        targetNation = Pick(screen);
        if (targetNation == null || selectedNation == null)
            return;
        bool neighbour = selectedNation.GetNeighbours().Contains(targetNation);
        bool free = targetNation.alliance == Alliance.Name.None && targetNation.state != Nation.Invaded;
        bool fallen = targetNation.owner != selectedNation.owner && targetNation.state == Nation.Destroyed;
        if (neighbour && (free || fallen))
            selectedNation.StartInvasion(null, targetNation);
        selectedNation.HideInvasionTargets();
        FinishOrder();
        TurnUpdateA();
    }

    // The salvo (clip 1) or the armed super weapon (clip 2) at the tapped point.
    void AimTap(Vector2 screen, int clip)
    {
        RaycastHit hit;
        bool struck = RayAt(screen, out hit);
        Nation target = Pick(screen);
        if (target != null && IsPlayers(target))
        {
            FinishOrder();
            return;
        }
        if (HideClipPlaying(clip))
        {
            hidePending = true;
            return;
        }
        PlayHideClip(clip);
        Vector3 point = struck ? hit.point : Vector3.Zero;
        if (playerAlliance != null)
        {
            if (clip == 1)
                playerAlliance.MassStrike(point, target, false);
            else
                FireSuperWeapon(point, target);
        }
        if (clip == 1 && salvoButton != null)
            salvoButton.gameObject.SendMessage("StartCooldown", SalvoCooldownSeconds,
                                               SendMessageOptions.DontRequireReceiver);
        TurnUpdateA();
        FinishOrder();
    }

    // The armed super weapon at the point; the alliance's launcher hears that it was fired.
    void FireSuperWeapon(Vector3 point, Nation target)
    {
        playerAlliance.FireSuperWeapon(point, target);
        Alliance alliance = playerAlliance.Entry != null ? playerAlliance.Entry.Alliance : null;
        if (alliance != null && alliance.WeaponControl != null)
            alliance.WeaponControl.AdvanceFirstWeapon();
    }

    void FinishOrder()
    {
        if (selectedNation != null)
        {
            selectedNation.HideInvasionTargets();
            selectedNation.ClearDefenceRange();
        }
        if (screenStates != null)
            screenStates.RefreshAndReturn();
        interactionMode = InteractionMode.Idle;
        ResumeNormalSpeed();
        RaiseModeChanged();
    }

    // The press shows the aim marker on the globe before the release gives the order.
    public void Press(Vector2 screen)
    {
        if (interactionMode != InteractionMode.Idle && interactionMode != InteractionMode.FireTarget &&
            interactionMode != InteractionMode.SalvoTarget && interactionMode != InteractionMode.WeaponAim)
            return;
        RaycastHit hit;
        if (aimMarker == null || !RayAt(screen, out hit) || hit.collider.gameObject.tag != GameNames.GlobeTag)
            return;
        aimMarker.position = hit.point;
        aimMarker.LookAt(Vector3.Zero);
        aimMarker.Translate(new Vector3(0f, 0f, -1f), Space.Local);
        Animation clips = aimMarker.GetComponent<Animation>();
        if (clips == null)
            return;
        string clip = interactionMode == InteractionMode.FireTarget && selectedNation != null &&
                              !selectedNation.CanReach(hit.point)
                          ? GameNames.AimOutOfReachClip
                          : GameNames.AimInReachClip;
        AnimationState played = clips[clip];
        if (played != null)
            played.speed = AimClipSpeed / Time.timeScale;
        clips.Play(clip);
    }

    void TurnUpdateA()
    {
        if (registry != null && registry.GetMode() != AIStrategist.Mode.Balanced)
            registry.SwitchToBalanced();
    }

    void ResumeNormalSpeed()
    {
        if (gameController != null)
            gameController.ShowNormalSpeed();
        SetTimeScale(GameController.NormalSpeed);
    }

    static void SetTimeScale(float scale)
    {
        Time.timeScale = scale;
        Time.fixedDeltaTime = GameController.FixedStepAtNormalSpeed * scale;
    }

    void SetPanelColliders(bool enabled)
    {
        for (int i = 0; i < panelColliders.Length; i++)
        {
            if (panelColliders[i] != null)
                panelColliders[i].enabled = enabled;
        }
    }

    bool HideClipPlaying(int panel)
    {
        Animation clips = panel < panelAnimations.Length ? panelAnimations[panel] : null;
        return clips != null && clips.IsPlaying(s_HideClips[panel]);
    }

    void PlayHideClip(int panel)
    {
        Animation clips = panel < panelAnimations.Length ? panelAnimations[panel] : null;
        if (clips == null)
            return;
        AnimationState state = clips[s_HideClips[panel]];
        if (state != null)
            state.speed = HideClipSpeed / Time.timeScale;
        clips.Play(s_HideClips[panel]);
    }

    void RaiseModeChanged()
    {
        EventHandler<ModeChangedArgs> handler = ModeChanged;
        if (handler != null)
            handler(this, new ModeChangedArgs((int)interactionMode));
    }

    // On every tenth frame: the 60, 30 and 2-second pages (one a check), then the rocket pages
    // once the player holds more than 9 rockets.
    public void StepHints(float deltaTime)
    {
        if (allHintsShown)
            return;
        hintTimer += deltaTime;
        frameCount++;
        if (frameCount % HintFrameStep != 0)
            return;
        if (hintTimer > 60f && !hintsShown[2])
            ShowHint(2, MinuteHints);
        else if (hintTimer > 30f && !hintsShown[1])
            ShowHint(1, HalfMinuteHints);
        else if (hintTimer > 2f && !hintsShown[0])
            ShowHint(0, FirstHints);
        if (!hintsShown[3] && PlayerRocketStock() > RocketHintStock)
            ShowHint(3, RocketHints);
        if (hintsShown[0] && hintsShown[1] && hintsShown[2] && hintsShown[3])
            allHintsShown = true;
    }

    void ShowHint(int hint, int[] pages)
    {
        StartCoroutine(StringTables.Instance.ShowPagesAnimated(pages, true));
        hintsShown[hint] = true;
    }

    int PlayerRocketStock()
    {
        DecisionMapEntry entry = playerAlliance != null ? playerAlliance.Entry : null;
        return entry != null ? entry.TotalRockets : 0;
    }
}
