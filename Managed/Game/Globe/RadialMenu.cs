using System;
using System.Reflection;
using VornaEngine;

// The ring of action buttons that opens round a tapped nation. The owner says which of the nine
// items show; they glide out to their places on a circle in real time (so they keep their pace
// while the game is slowed) and switch their graphics, backgrounds and colliders on as each
// arrives. Items 1 and 4 can open a sub-ring: the item moves inward and the option items 5 to 7
// fan out round it. A button calls the handler its object name names (the name less its last
// character); the handlers forward to the owner. The menu and its circles scale with the
// distance of a reference from the globe's centre, and a release over a layer-11 collider clicks
// the item on it. Each item's label is a child of its own, set beside its button where it covers
// no other button or label (RingLabelLayout).
public class RadialMenu : MonoBehaviour
{
    public const int ItemCount = 9;
    public const float SubRingRadius = 20f;
    public const float SubRingTurn = -0.166f;
    // Layer 11 only, and how far the tap-through ray reaches.
    public const int TapThroughMask = 2048;
    public const float TapThroughDistance = 5000f;
    public const int OpenSound = 3;
    public const int CloseSound = 4;
    const float TwoPi = 6.2831855f;
    const float HalfPi = 1.5707964f;
    static readonly float[] s_SubRingAngles = { 240f, 300f, 360f };

    // The owner: a behaviour that is an IRadialMenuOwner (the nation dialog).
    [Configured]
    public MonoBehaviour owner;
    [Configured]
    public Transform[] items;
    [Configured]
    public Component[] graphics;
    [Configured]
    public Collider[] colliders;
    [Configured]
    public Transform[] backgrounds;
    [Configured]
    public plkBaseSprite[] icons;
    [Configured]
    public plkBaseSprite[] fadeSprites;
    [Configured]
    public Transform distanceReference;
    [Configured]
    public TransformCircle[] circles;
    [Configured]
    public plkUIItem[] buttons;
    // One per item (may be none): shown and hidden with the item's graphic.
    [Configured]
    public Transform[] labels;
    [Configured]
    public GameSoundManager sound;
    public bool zoomBoost;
    public bool tapThroughActive;
    public bool hideWhenDone;
    public bool movesRunning;
    public int currentRing;
    public int totalSlots;
    public int item4Slots;
    public int optionSlots;
    public bool scaleWithDistance = true;
    public float zoomTerm;
    public float lastDistance;
    public float ringRadius = 23f;
    public bool tapThroughBlocked;

    [NonSerialized]
    RealClock m_MoveClock;
    [NonSerialized]
    public bool[] moving;
    [NonSerialized]
    public Vector3[] targets;
    [NonSerialized]
    public Vector3[] starts;
    [NonSerialized]
    public float[] remaining;
    [NonSerialized]
    public float[] durations;

    bool m_Registered;
    Vector3[] m_LabelPoints, m_LabelWays, m_LabelOffsets;
    float[] m_LabelWidths;
    bool[] m_LabelShown;
    // Whether the last layout was a sub-ring's: the current ring is 1 for the main ring and for
    // the sub-ring at item 1 alike.
    bool m_SubRingOpen;

    public bool TapThroughBlocked
    {
        get {
            return tapThroughBlocked;
        }
        set {
            tapThroughBlocked = value;
        }
    }

    IRadialMenuOwner Owner
    {
        get {
            return owner as IRadialMenuOwner;
        }
    }

    void Awake()
    {
        Prepare();
        RegisterButtons();
    }

    void OnDestroy()
    {
        UnregisterButtons();
    }

    void Update()
    {
        Step();
    }

    // The per-item move lists, one entry per item; again only when the items changed.
    public void Prepare()
    {
        int count = items != null ? items.Length : 0;
        if (moving != null && moving.Length == count)
            return;
        moving = new bool[count];
        targets = new Vector3[count];
        starts = new Vector3[count];
        remaining = new float[count];
        durations = new float[count];
    }

    public void RegisterButtons()
    {
        if (m_Registered || buttons == null)
            return;
        for (int i = 0; i < buttons.Length; i++)
        {
            if (buttons[i] != null)
                buttons[i].ItemEvent += DispatchClick;
        }
        m_Registered = true;
    }

    public void UnregisterButtons()
    {
        if (!m_Registered || buttons == null)
            return;
        for (int i = 0; i < buttons.Length; i++)
        {
            if (buttons[i] != null)
                buttons[i].ItemEvent -= DispatchClick;
        }
        m_Registered = false;
    }

    public void Open(bool f1, bool f2, bool f3, bool f4, bool f5, bool f6, bool f7, bool f8, bool f9,
                     bool f10, bool f11, bool f12, bool f13)
    {
        Prepare();
        if (sound != null)
            sound.PlaySound(OpenSound);
        gameObject.SetActiveRecursively(true);
        hideWhenDone = false;
        tapThroughActive = true;
        for (int i = 0; i < items.Length; i++)
        {
            items[i].localPosition = Vector3.Zero;
            SetCollider(i, false);
            moving[i] = false;
            remaining[i] = 0f;
            durations[i] = 0f;
        }
        LayoutMainRing(f1, f2, f3, f4, f5, f6, f7, ringRadius, f8, f9, f10, f11, f12, f13);
    }

    // Back to the main ring from where the items stand (leaving a sub-ring).
    public void ShowMainRing(bool f1, bool f2, bool f3, bool f4, bool f5, bool f6, bool f7, bool f8, bool f9,
                             bool f10, bool f11, bool f12, bool f13)
    {
        Prepare();
        gameObject.SetActiveRecursively(true);
        hideWhenDone = false;
        tapThroughActive = true;
        for (int i = 0; i < items.Length; i++)
        {
            SetCollider(i, false);
            SetBackground(i, false);
            moving[i] = false;
            remaining[i] = 0f;
            durations[i] = 0f;
        }
        LayoutMainRing(f1, f2, f3, f4, f5, f6, f7, ringRadius, f8, f9, f10, f11, f12, f13);
    }

    public void OpenSubRingAt1(bool f1, bool f2, bool f3, bool f4, bool f5, bool f6)
    {
        LayoutSubRing(1, f1, f2, f3, f4, f5, f6, 0f, SubRingRadius);
    }

    public void OpenSubRingAt4(bool f1, bool f2, bool f3, bool f4, bool f5, bool f6)
    {
        LayoutSubRing(4, f1, f2, f3, f4, f5, f6, 0f, SubRingRadius);
    }

    public void Close()
    {
        Collapse();
    }

    public void Dismiss()
    {
        Collapse();
    }

    public void CloseAndHide()
    {
        Collapse();
        hideWhenDone = true;
    }

    public void Hide()
    {
        tapThroughActive = false;
        gameObject.SetActiveRecursively(false);
    }

    // A point of a ring of count slots: slot 0 at the top, counter-clockwise, 5 units in front of
    // the menu's plane.
    public static Vector3 RingPoint(Vector3 centre, float radius, int count, int index, float turns)
    {
        double a = (double)TwoPi / count * index + HalfPi + (double)TwoPi * turns;
        return new Vector3((float)(Math.Cos(a) * radius), (float)(Math.Sin(a) * radius), -5f) + centre;
    }

    static int Count(bool a, bool b, bool c)
    {
        return (a ? 1 : 0) + (b ? 1 : 0) + (c ? 1 : 0);
    }

    // Fills the three slot counts from the main ring's flags: six slots per shown item, one gap
    // after each group in use (group 2's whenever flag 4 is set).
    public void CountSlots(bool f1, bool f2, bool f3, bool f4, bool f5, bool f6, bool f7, bool f8, bool f9,
                           bool f10)
    {
        int g1 = Count(f5, f6, f7);
        int g2 = f4 ? Count(f8, f9, f10) : 0;
        int g3 = Count(f1, f2, f3);
        int gap2 = f4 ? 1 : 0;
        int gap3 = g3 > 0 ? 1 : 0;
        optionSlots = 6 * g2;
        item4Slots = 6 * g2 + gap2 + 6 * g3 + gap3 + 6 * ((f5 ? 1 : 0) + (f6 ? 1 : 0));
        totalSlots = 6 * g1 + (g1 > 0 ? 1 : 0) + 6 * g2 + gap2 + 6 * g3 + gap3;
    }

    public void LayoutMainRing(bool f1, bool f2, bool f3, bool f4, bool f5, bool f6, bool f7, float radius,
                               bool f8, bool f9, bool f10, bool f11, bool f12, bool f13)
    {
        Prepare();
        currentRing = 1;
        m_SubRingOpen = false;
        CountSlots(f1, f2, f3, f4, f5, f6, f7, f8, f9, f10);
        float turnOffset = 0f;
        float angleOffset = 0f;
        if (totalSlots % 2 != 0)
        {
            turnOffset = (float)(-1.0 / (2.0 * totalSlots));
            angleOffset = -0.5f;
        }
        int p = 3 - Mathf.RoundToInt(0.75f * totalSlots);
        for (int i = 5; i <= 7; i++)
        {
            items[i].parent = transform;
            items[i].localPosition = Vector3.Zero;
        }
        Place(2, f5, radius, turnOffset, angleOffset, ref p);
        Place(3, f6, radius, turnOffset, angleOffset, ref p);
        Place(4, f7, radius, turnOffset, angleOffset, ref p);
        if (f5 || f6 || f7)
            p += 1;
        bool[] options = { f8, f9, f10 };
        for (int j = 2; j >= 0; j--)
        {
            bool shown = f4 && options[j];
            Place(5 + j, shown, radius, turnOffset, angleOffset, ref p);
            if (shown)
                SetIcon(j, Icon(j), GameNames.RingIconSprite);
        }
        if (f4)
            p += 1;
        Place(0, f1, radius, turnOffset, angleOffset, ref p);
        Place(1, f2, radius, turnOffset, angleOffset, ref p);
        Place(8, f3, radius, turnOffset, angleOffset, ref p);
        CollidersOff();
        if (fadeSprites != null)
        {
            for (int i = 0; i < fadeSprites.Length; i++)
            {
                Color faded = fadeSprites[i].color;
                faded.a = 0f;
                fadeSprites[i].color = faded;
                SetRenderer(fadeSprites[i], true);
            }
        }
        MoveToTargets();
    }

    void Place(int i, bool shown, float radius, float turnOffset, float angleOffset, ref int p)
    {
        if (!shown)
        {
            items[i].gameObject.SetActiveRecursively(false);
            targets[i] = Vector3.Zero;
            return;
        }
        items[i].gameObject.SetActiveRecursively(true);
        SetBackground(i, false);
        targets[i] = RingPoint(Vector3.Zero, radius, totalSlots, p, turnOffset);
        if (backgrounds != null && i < backgrounds.Length && backgrounds[i] != null)
            backgrounds[i].localEulerAngles =
                new Vector3(0f, 0f, (float)(360.0 / totalSlots * (p + angleOffset)));
        p += 6;
    }

    // The option items 5 to 7 fan out round item k, which moves to half the radius. A sub-ring
    // needs a main ring with slots to lay out against; without one it does nothing.
    public void LayoutSubRing(int k, bool f1, bool f2, bool f3, bool f4, bool f5, bool f6, float unused,
                              float radius)
    {
        Prepare();
        if (totalSlots <= 0)
            return;
        int n = k == 1 ? optionSlots : (k == 4 ? item4Slots : 0);
        currentRing = k;
        m_SubRingOpen = true;
        for (int i = 5; i <= 7; i++)
        {
            items[i].parent = items[k];
            items[i].localPosition = Vector3.Zero;
        }
        bool[] shown = { f1, f2, f3 };
        float turns = (float)(SubRingTurn + (double)n / totalSlots);
        for (int j = 0; j < 3; j++)
        {
            int item = 5 + j;
            if (shown[j])
            {
                items[item].gameObject.SetActiveRecursively(true);
                SetBackground(item, false);
                SetCollider(item, true);
                targets[item] = RingPoint(Vector3.Zero, radius, 6, j, turns);
                if (backgrounds != null && item < backgrounds.Length && backgrounds[item] != null)
                    backgrounds[item].localEulerAngles = new Vector3(0f, 0f, s_SubRingAngles[j]);
                SetIcon(j, Icon(2), GameNames.SubRingIconSprite);
            }
            else
            {
                items[item].gameObject.SetActiveRecursively(false);
                SetBackground(item, false);
                targets[item] = Vector3.Zero;
            }
        }
        CollidersOff();
        for (int i = 0; i <= 4; i++)
        {
            if (i != k)
            {
                targets[i] = Vector3.Zero;
                SetCollider(i, false);
                items[i].gameObject.SetActiveRecursively(false);
                SetBackground(i, false);
            }
            else
                targets[k] = RingPoint(Vector3.Zero, radius / 2f, totalSlots, n, 0f);
        }
        MoveToTargets();
    }

    // Every item glides to its target, later items a little slower; the labels go beside where
    // the buttons will stand.
    void MoveToTargets()
    {
        for (int i = 0; i < items.Length; i++)
            StartMove(i, targets[i], (float)(0.2 + 0.05 * i));
        PlaceLabels();
    }

    // The labels beside the buttons where the items are going, on the screen where it can be.
    public void PlaceLabels()
    {
        if (labels == null || items == null || targets == null)
            return;
        int count = Math.Min(items.Length, targets.Length);
        if (m_LabelShown == null || m_LabelShown.Length != count)
        {
            m_LabelPoints = new Vector3[count];
            m_LabelWays = new Vector3[count];
            m_LabelOffsets = new Vector3[count];
            m_LabelShown = new bool[count];
            m_LabelWidths = new float[count];
        }
        // A sub-ring's options stand round their item, which the options' side faces away from.
        int k = SubRingItem(count);
        Vector3 away = Vector3.Zero;
        for (int i = 0; i < count; i++)
        {
            bool option = k >= 0 && i >= 5 && i <= 7;
            m_LabelShown[i] =
                items[i] != null && items[i].gameObject.activeSelf && targets[i] != Vector3.Zero;
            Vector3 at = option ? targets[k] + targets[i] : targets[i];
            m_LabelPoints[i] = new Vector3(at.x, at.y, 0f);
            m_LabelWays[i] = new Vector3(targets[i].x, targets[i].y, 0f);
            m_LabelWidths[i] = LabelHalfWidth(i);
            if (option && m_LabelShown[i])
                away -= m_LabelWays[i];
        }
        if (k >= 0)
            m_LabelWays[k] = away;
        RingLabelLayout.Place(m_LabelPoints, m_LabelShown, m_LabelWays, m_LabelWidths, ScreenBounds(),
                              m_LabelOffsets);
        for (int i = 0; i < count && i < labels.Length; i++)
        {
            if (labels[i] != null && m_LabelShown[i])
                labels[i].localPosition = m_LabelOffsets[i];
        }
    }

    // The item the open sub-ring fans round, or -1 on the main ring.
    int SubRingItem(int count)
    {
        return m_SubRingOpen && currentRing >= 0 && currentRing < count ? currentRing : -1;
    }

    // Half the label sprite's width in the menu's units; a label without a sprite is as wide as
    // the widest.
    float LabelHalfWidth(int i)
    {
        plkBaseSprite sprite =
            i < labels.Length && labels[i] != null ? labels[i].GetComponent<plkBaseSprite>() : null;
        float width = sprite != null ? sprite.GetFullBounds().size.x : 0f;
        return width > 0f ? width / 2f : RingLabelLayout.LabelHalfWidth;
    }

    // The main camera's view at the menu's depth, in the menu's units; none without a camera in
    // front of the menu.
    RingLabelLayout.Box? ScreenBounds()
    {
        Camera main = Camera.main;
        if (main == null)
            return null;
        Transform view = main.transform;
        float depth = Vector3.Dot(transform.position - view.position, view.forward);
        if (depth <= main.nearClipPlane || main.pixelHeight <= 0f)
            return null;
        Vector3 low = transform.InverseTransformPoint(main.ScreenToWorldPoint(new Vector3(0f, 0f, depth)));
        Vector3 high = transform.InverseTransformPoint(
            main.ScreenToWorldPoint(new Vector3(main.pixelWidth, main.pixelHeight, depth)));
        // Inset as a label is kept from the items: the items stand in front of the menu's plane.
        float inset = RingLabelLayout.Clearance;
        var box = new RingLabelLayout.Box();
        box.minX = Math.Min(low.x, high.x) + inset;
        box.maxX = Math.Max(low.x, high.x) - inset;
        box.minY = Math.Min(low.y, high.y) + inset;
        box.maxY = Math.Max(low.y, high.y) - inset;
        return box;
    }

    public void Collapse()
    {
        Prepare();
        if (sound != null)
            sound.PlaySound(CloseSound);
        for (int i = 0; i < items.Length; i++)
        {
            targets[i] = Vector3.Zero;
            SetGraphic(i, false);
            SetBackground(i, false);
            SetCollider(i, false);
            StartMove(i, Vector3.Zero, (float)(0.1 + 0.03 * i));
        }
        if (fadeSprites != null)
        {
            for (int i = 0; i < fadeSprites.Length; i++)
                SetRenderer(fadeSprites[i], false);
        }
    }

    RealClock MoveClock
    {
        get {
            if (m_MoveClock == null)
                m_MoveClock = new RealClock();
            return m_MoveClock;
        }
    }

    public void StartMove(int i, Vector3 target, float duration)
    {
        starts[i] = items[i].localPosition;
        targets[i] = target;
        remaining[i] = duration;
        durations[i] = duration;
        moving[i] = true;
        if (!movesRunning)
            MoveClock.Restart();
        movesRunning = true;
    }

    // Zoom scale, then the moves, then the tap-through.
    public void Step()
    {
        if (scaleWithDistance && distanceReference != null)
            StepZoom();
        if (movesRunning && moving != null)
            StepMoves();
        if (tapThroughActive && !tapThroughBlocked && Input.GetKeyUp(KeyCode.Mouse0))
            TapThrough();
    }

    void StepZoom()
    {
        float unrounded = distanceReference.position.magnitude;
        float d = (float)(Mathf.RoundToInt(unrounded * 100f) / 100.0);
        if (d != lastDistance)
        {
            zoomTerm = (float)(0.005 * (unrounded - 100.0));
            if (zoomBoost)
                zoomTerm = (float)(zoomTerm * 1.7);
            float s = (float)(0.5 + zoomTerm);
            transform.localScale = new Vector3(s, s, s);
            if (circles != null)
            {
                for (int i = 0; i < circles.Length; i++)
                {
                    if (circles[i] != null)
                        circles[i].SetScale(s);
                }
            }
        }
        lastDistance = d;
    }

    void StepMoves()
    {
        // Real time, so the menu keeps its pace in slow motion and on the frame the speed changes.
        float real = MoveClock.Step();
        bool anyMoving = false;
        for (int i = 0; i < items.Length; i++)
        {
            if (!moving[i])
                continue;
            anyMoving = true;
            remaining[i] -= real;
            float elapsed = durations[i] - remaining[i];
            Vector3 b = starts[i];
            Vector3 c = targets[i] - b;
            float d = durations[i];
            items[i].localPosition =
                new Vector3(Easing.InOutQuad(elapsed, b.x, c.x, d), Easing.InOutQuad(elapsed, b.y, c.y, d),
                            Easing.InOutQuad(elapsed, b.z, c.z, d));
            if (remaining[i] <= 0f)
            {
                items[i].localPosition = targets[i];
                moving[i] = false;
                bool placed = targets[i] != Vector3.Zero;
                SetGraphic(i, placed);
                SetBackground(i, placed);
                SetCollider(i, placed);
            }
        }
        if (!anyMoving)
        {
            movesRunning = false;
            if (hideWhenDone)
            {
                hideWhenDone = false;
                Hide();
            }
        }
    }

    // The tap-through ray: the first layer-11 collider under a screen point, seen by the main
    // camera.
    public static bool ColliderUnder(Vector3 screen, out RaycastHit hit)
    {
        hit = default(RaycastHit);
        Camera camera = Camera.main;
        return camera != null &&
               Physics.Raycast(camera.ScreenPointToRay(screen), out hit, TapThroughDistance, TapThroughMask);
    }

    void TapThrough()
    {
        RaycastHit hit;
        if (!ColliderUnder(Input.mousePosition, out hit))
            return;
        // A layer-11 collider without a UI item is no button: the tap is ignored.
        plkUIItem item = hit.collider.GetComponent<plkUIItem>();
        if (item != null)
            item.SimulateClick();
    }

    // Calls the handler the clicked item's name names: the name less its last character, with the
    // last character as the argument when it is a digit.
    public void DispatchClick(plkUIItem item)
    {
        string name = item != null ? item.gameObject.name : "";
        string handler = name.Length > 0 ? name.Substring(0, name.Length - 1) : "";
        char last = name.Length > 0 ? name[name.Length - 1] : ' ';
        try
        {
            MethodInfo method = GetType().GetMethod(handler, BindingFlags.Instance | BindingFlags.Public);
            if (method == null)
                throw new MissingMethodException(GetType().Name, handler);
            if (last >= '0' && last <= '9')
                method.Invoke(this, new object[] { last - '0' });
            else
                method.Invoke(this, null);
        }
        catch (Exception)
        {
            Debug.LogWarning(GameNames.MenuHandlerWarning + handler);
        }
    }

    public void OnEnterMode2()
    {
        Owner.EnterMode2();
    }

    public void OnToggleSubRing1()
    {
        Owner.ToggleSubRing1();
    }

    public void OnOption1()
    {
        ApplyOption(1);
    }

    public void OnOption2()
    {
        ApplyOption(2);
    }

    public void OnOption3()
    {
        ApplyOption(3);
    }

    void ApplyOption(int option)
    {
        if (currentRing == 4)
            Owner.ApplyOptionB(option);
        else
            Owner.ApplyOptionA(option);
    }

    public void OnEnterMode3()
    {
        Owner.EnterMode3();
    }

    public void OnNationAction()
    {
        Owner.RunNationAction();
    }

    public void OnEnterMode5()
    {
        Owner.EnterMode5();
    }

    public void OnToggleSubRing4()
    {
        Owner.ToggleSubRing4();
    }

    plkBaseSprite Icon(int j)
    {
        return icons != null && j < icons.Length ? icons[j] : null;
    }

    void SetIcon(int j, plkBaseSprite lookup, string spriteName)
    {
        if (icons == null || j >= icons.Length || icons[j] == null || lookup == null)
            return;
        icons[j].spriteId = lookup.GetSpriteIdByName(spriteName);
    }

    void SetCollider(int i, bool on)
    {
        if (colliders != null && i < colliders.Length && colliders[i] != null)
            colliders[i].enabled = on;
    }

    void CollidersOff()
    {
        int count = graphics != null ? graphics.Length : 0;
        for (int i = 0; i < count; i++)
            SetCollider(i, false);
    }

    void SetBackground(int i, bool on)
    {
        if (backgrounds != null && i < backgrounds.Length && backgrounds[i] != null)
            backgrounds[i].gameObject.SetActiveRecursively(on);
    }

    void SetGraphic(int i, bool on)
    {
        if (graphics != null && i < graphics.Length)
            SetRenderer(graphics[i], on);
        if (labels != null && i < labels.Length && labels[i] != null)
            SetRenderer(labels[i], on);
    }

    static void SetRenderer(Component graphic, bool on)
    {
        if (graphic == null)
            return;
        Renderer renderer = graphic as Renderer;
        if (renderer == null)
            renderer = graphic.GetComponent<Renderer>();
        if (renderer != null)
            renderer.enabled = on;
    }
}
