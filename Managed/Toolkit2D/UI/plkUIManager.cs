using System;
using System.Collections.Generic;
using VornaEngine;

// Turns touches and the mouse into calls on UI items, hit-testing through the UI cameras from
// the front-most back: one tracked press with mouse hover, or up to five touches each pressing
// its own item.
public class plkUIManager : MonoBehaviour
{
    public const string ScrollAxis = "Mouse ScrollWheel";
    const int MaxTouches = 5;

    static plkUIManager instance;
    static readonly List<plkUICamera> uiCameraRegistry = new List<plkUICamera>();
    static readonly Comparison<plkUICamera> s_ByDepth = CompareDepth;
    // Counts the registry's changes, for the sorted lists made from it.
    static int s_RegistryVersion;

    public Camera uiCamera;
    public LayerMask cameraRaycastMask = -1;
    public bool inputEnabled = true;
    public bool hoverTracking = true;
    public bool multiTouch;

    public event Action AnyPressBegan;
    public event Action InputPolled;
    public event Action<float> ScrollWheelMoved;

    [NonSerialized]
    readonly List<plkUICamera> sortedCameras = new List<plkUICamera>();
    // The engine cameras of sortedCameras and their depths when sorted.
    [NonSerialized]
    Camera[] sortedViews = new Camera[0];
    [NonSerialized]
    float[] sortedDepths = new float[0];
    [NonSerialized]
    int sortedVersion = -1;
    // Camera.depthChangeCount when sortedDepths were last found current.
    [NonSerialized]
    int sortedDepthChanges;
    // The frame's touch count, primary button and mouse position, read once a pass.
    [NonSerialized]
    Input.PointerFrame pointer;
    [NonSerialized]
    bool hoverActive = true;
    [NonSerialized]
    plkUIItem pressedItem;
    [NonSerialized]
    plkUITouch pressTouch;
    [NonSerialized]
    plkUIItem hoverItem;
    [NonSerialized]
    plkUIItem hitItem;
    [NonSerialized]
    plkUITouch beganTouch;
    [NonSerialized]
    plkUITouch heldTouch;
    [NonSerialized]
    plkUITouch currentTouch;
    [NonSerialized]
    readonly plkUITouch[] touchTable = new plkUITouch[MaxTouches];
    [NonSerialized]
    int touchCount;
    [NonSerialized]
    readonly plkUIItem[] touchHitItems = new plkUIItem[MaxTouches];
    [NonSerialized]
    readonly List<plkUIItem> pressedItems = new List<plkUIItem>();
    [NonSerialized]
    plkUIItem lastBeganItem;
    [NonSerialized]
    Vector2 mousePressPosition;
    // The hit test's last ray and what it hit; nothing reads them, a debugger shows them.
    [NonSerialized]
    internal Ray lastRay;
    [NonSerialized]
    internal RaycastHit lastHit;

    public static plkUIManager Instance
    {
        get {
            if (instance == null)
                instance = (plkUIManager)FindObjectOfType(typeof(plkUIManager));
            if (instance == null)
                instance = new GameObject("UI Manager").AddComponent<plkUIManager>();
            return instance;
        }
    }

    public static plkUIManager InstanceIfExists
    {
        get {
            return instance;
        }
    }

    public static void RegisterUICamera(plkUICamera camera)
    {
        uiCameraRegistry.Add(camera);
        s_RegistryVersion++;
    }

    public static void UnregisterUICamera(plkUICamera camera)
    {
        uiCameraRegistry.Remove(camera);
        s_RegistryVersion++;
    }

    public bool InputEnabled
    {
        get {
            return inputEnabled;
        }
        set {
            if (inputEnabled && !value)
            {
                SortCameras();
                inputEnabled = false;
                Poll();
            }
            else
            {
                inputEnabled = value;
            }
        }
    }

    public bool MultiTouch
    {
        get {
            return multiTouch;
        }
        set {
            if (value != multiTouch && inputEnabled)
            {
                InputEnabled = false;
                multiTouch = value;
                InputEnabled = true;
            }
            else
            {
                multiTouch = value;
            }
        }
    }

    // In multi-touch mode, the item of the latest press that began (the one a text field asks
    // about when a press begins anywhere).
    public plkUIItem PressedItem
    {
        get {
            return multiTouch ? lastBeganItem : pressedItem;
        }
    }

    public plkUIItem[] TouchHitItems
    {
        get {
            return touchHitItems;
        }
    }

    public Camera UICamera
    {
        get {
            return uiCamera;
        }
        set {
            uiCamera = value;
        }
    }

    void Awake()
    {
        if (instance == null)
        {
            instance = this;
            if (transform.childCount > 0)
                Debug.LogError("The UI manager " + name + " has children; keep it on an object of its own");
            if (Application.isPlaying)
                DontDestroyOnLoad(gameObject);
        }
        else if (instance != this)
        {
            Debug.Log("A second UI manager on " + name + " removed itself");
            if (uiCamera != null)
            {
                ConvertCamera(uiCamera);
                uiCamera = null;
            }
            Destroy(this);
            return;
        }
        plkUITime.Init();
        if (!hoverTracking)
            hoverActive = false;
    }

    void Start()
    {
        if (uiCamera != null)
        {
            Debug.Log("The UI manager's camera " + uiCamera.name + " became a UI camera");
            ConvertCamera(uiCamera);
            uiCamera = null;
        }
        if (uiCameraRegistry.Count == 0)
            Debug.LogError("No UI camera is registered; nothing can be touched");
    }

    void OnDestroy()
    {
        if (instance == this)
            instance = null;
    }

    void ConvertCamera(Camera from)
    {
        if (from.GetComponent<plkUICamera>() != null)
            return;
        from.gameObject.AddComponent<plkUICamera>().raycastMask = cameraRaycastMask;
    }

    public void Update()
    {
        plkUITime.Update();
        if (!inputEnabled)
            return;
        SortCameras();
        Poll();
        if (InputPolled != null)
            InputPolled();
        if (ScrollWheelMoved != null)
        {
            float wheel = Input.GetAxis(ScrollAxis);
            if (wheel != 0f)
                ScrollWheelMoved(wheel);
        }
    }

    void Poll()
    {
        if (inputEnabled)
            pointer = Input.GetPointerFrame(0);
        if (multiTouch)
            PollMultiTouch();
        else
            PollSinglePointer();
    }

    // The registry's live cameras, front first. The order is kept until a camera is added,
    // removed or gone or changes depth: while no camera's depth changed, checking reads no depth;
    // after a change it reads one a camera, where sorting read two cameras and their depths a
    // comparison.
    void SortCameras()
    {
        if (SortedCamerasCurrent())
            return;
        sortedCameras.Clear();
        for (int i = 0; i < uiCameraRegistry.Count; ++i)
            if (uiCameraRegistry[i] != null)
                sortedCameras.Add(uiCameraRegistry[i]);
        sortedDepthChanges = Camera.depthChangeCount;
        sortedCameras.Sort(s_ByDepth);
        int count = sortedCameras.Count;
        if (sortedViews.Length < count)
        {
            sortedViews = new Camera[count];
            sortedDepths = new float[count];
        }
        for (int i = 0; i < count; ++i)
        {
            Camera view = sortedCameras[i].AttachedCamera;
            sortedViews[i] = view;
            sortedDepths[i] = !ReferenceEquals(view, null) ? view.depth : float.NaN;
        }
        sortedVersion = s_RegistryVersion;
    }

    // A UI camera keeps its engine camera while that one lives, so a live camera held here is
    // still its UI camera's. A NaN depth never equals itself: such cameras are sorted again after
    // any camera's depth changes.
    bool SortedCamerasCurrent()
    {
        if (sortedVersion != s_RegistryVersion)
            return false;
        int depthChanges = Camera.depthChangeCount;
        bool readDepths = depthChanges != sortedDepthChanges;
        Camera[] views = sortedViews;
        float[] depths = sortedDepths;
        for (int i = 0; i < sortedCameras.Count; ++i)
        {
            Camera view = views[i];
            if (!VornaEngine.Object.Exists(view) || (readDepths && view.depth != depths[i]) ||
                !VornaEngine.Object.Exists(sortedCameras[i]))
                return false;
        }
        sortedDepthChanges = depthChanges;
        return true;
    }

    // A UI camera whose engine camera is gone sorts last; the hit test skips it.
    static int CompareDepth(plkUICamera a, plkUICamera b)
    {
        Camera first = a.AttachedCamera, second = b.AttachedCamera;
        bool firstGone = ReferenceEquals(first, null), secondGone = ReferenceEquals(second, null);
        if (firstGone || secondGone)
            return firstGone == secondGone ? 0 : firstGone ? 1 : -1;
        return second.depth.CompareTo(first.depth);
    }

    public plkUIItem RaycastForItem(Vector2 point)
    {
        Vector3 screen = new Vector3(point.x, point.y, 0f);
        for (int i = 0; i < sortedCameras.Count; ++i)
        {
            plkUICamera ui = sortedCameras[i];
            Camera view = ui.AttachedCamera;
            if (ReferenceEquals(view, null))
                continue;
            int mask = ui.MaskWith(view);
            if (ui.hitTest == plkUICamera.HitTestKind.PhysicsRay)
            {
                lastRay = view.ScreenPointToRay(screen);
                if (Physics.Raycast(lastRay, out lastHit, view.farClipPlane - view.nearClipPlane, mask))
                    return lastHit.collider.GetComponent<plkUIItem>();
            }
            else if (ui.hitTest == plkUICamera.HitTestKind.OverlapPoint2D)
            {
                Vector3 world = view.ScreenToWorldPoint(screen);
                Collider2D found = Physics2D.OverlapPoint(new Vector2(world.x, world.y), mask);
                if (found != null)
                    return found.GetComponent<plkUIItem>();
            }
        }
        return null;
    }

    void PollSinglePointer()
    {
        beganTouch = new plkUITouch();
        heldTouch = new plkUITouch();
        currentTouch = new plkUITouch();
        hitItem = null;
        bool began = false;
        bool held = false;
        bool mouseHeld = false;
        if (inputEnabled)
        {
            int count = pointer.touchCount;
            if (count > 0)
            {
                for (int i = 0; i < count; ++i)
                {
                    Touch touch = Input.GetTouch(i);
                    if (touch.phase == TouchPhase.Began)
                    {
                        beganTouch = new plkUITouch(touch);
                        began = true;
                    }
                    else if (pressedItem != null && touch.fingerId == pressTouch.fingerId)
                    {
                        heldTouch = new plkUITouch(touch);
                        held = true;
                    }
                }
                hoverActive = false;
            }
            else if (pointer.buttonDown)
            {
                beganTouch = new plkUITouch(TouchPhase.Began, plkUITouch.MouseFingerId, pointer.mousePosition,
                                            Vector2.Zero, 0f);
                began = true;
            }
            else
            {
                mouseHeld = pointer.buttonHeld;
                bool mouseUp = pointer.buttonUp;
                if (mouseHeld || mouseUp)
                {
                    Vector2 mouse = pointer.mousePosition;
                    Vector2 delta = pressedItem != null ? pressTouch.position - mouse : Vector2.Zero;
                    TouchPhase phase = mouseUp                              ? TouchPhase.Ended
                                       : Vector2.Equal(delta, Vector2.Zero) ? TouchPhase.Stationary
                                                                            : TouchPhase.Moved;
                    heldTouch =
                        new plkUITouch(phase, plkUITouch.MouseFingerId, mouse, delta, plkUITime.deltaTime);
                    held = true;
                }
            }
        }
        if (began)
            currentTouch = beganTouch;
        else if (held)
            currentTouch = heldTouch;

        if (began || held)
        {
            hitItem = RaycastForItem(currentTouch.position);
            if (currentTouch.phase == TouchPhase.Began)
            {
                if (pressedItem != null)
                {
                    pressedItem.NotifyPointerOver(hitItem);
                    if (pressedItem != hitItem)
                    {
                        pressedItem.EndPress();
                        pressedItem = null;
                    }
                    else
                    {
                        pressTouch = currentTouch;
                    }
                }
                if (hitItem != null)
                    hitItem.BeginPress(currentTouch, null);
                pressedItem = hitItem;
                pressTouch = currentTouch;
            }
            else if (currentTouch.phase == TouchPhase.Ended)
            {
                if (pressedItem != null)
                {
                    pressedItem.NotifyPointerOver(hitItem);
                    pressedItem.UpdatePressTouch(currentTouch);
                    pressedItem.EndPress();
                }
                pressedItem = null;
            }
            else if (pressedItem != null)
            {
                pressedItem.NotifyPointerOver(hitItem);
                pressedItem.UpdatePressTouch(currentTouch);
            }
        }
        else if (pressedItem != null)
        {
            pressedItem.NotifyPointerOver(null);
            pressedItem.EndPress();
            pressedItem = null;
        }

        if (hoverActive)
        {
            if (inputEnabled)
            {
                // The input state holds through the frame: what the pass read at its start.
                mouseHeld = pointer.buttonHeld;
                if (!began && !held && hitItem == null && !mouseHeld)
                    hitItem = RaycastForItem(pointer.mousePosition);
                else if (mouseHeld)
                    hitItem = null;
            }
            if (hitItem != null && hitItem.hoverEnabled)
            {
                if (!hitItem.EnterHover(hoverItem) && hoverItem != null)
                    hoverItem.LeaveHover(hitItem);
                hoverItem = hitItem;
            }
            else if (hoverItem != null)
            {
                hoverItem.LeaveHover(null);
            }
        }

        if (began && AnyPressBegan != null)
            AnyPressBegan();
    }

    void PollMultiTouch()
    {
        touchCount = 0;
        bool pressBegan = false;
        if (inputEnabled)
        {
            int count = pointer.touchCount;
            if (count > 0)
            {
                for (int i = 0; i < count && touchCount < MaxTouches; ++i)
                    touchTable[touchCount++] = new plkUITouch(Input.GetTouch(i));
            }
            else if (pointer.buttonDown)
            {
                mousePressPosition = pointer.mousePosition;
                touchTable[touchCount++] = new plkUITouch(TouchPhase.Began, plkUITouch.MouseFingerId,
                                                          mousePressPosition, Vector2.Zero, 0f);
            }
            else
            {
                bool mouseUp = pointer.buttonUp;
                if (mouseUp || pointer.buttonHeld)
                {
                    Vector2 mouse = pointer.mousePosition;
                    Vector2 delta = mousePressPosition - mouse;
                    TouchPhase phase = mouseUp                              ? TouchPhase.Ended
                                       : Vector2.Equal(delta, Vector2.Zero) ? TouchPhase.Stationary
                                                                            : TouchPhase.Moved;
                    touchTable[touchCount++] =
                        new plkUITouch(phase, plkUITouch.MouseFingerId, mouse, delta, plkUITime.deltaTime);
                }
            }
        }
        for (int i = 0; i < touchCount; ++i)
            touchHitItems[i] = RaycastForItem(touchTable[i].position);

        for (int i = 0; i < pressedItems.Count; ++i)
        {
            plkUIItem p = pressedItems[i];
            if (p == null)
                continue;
            int j = 0;
            while (j < touchCount && touchTable[j].fingerId != p.CurrentTouch.fingerId)
                ++j;
            bool remove;
            if (j == touchCount)
            {
                p.NotifyPointerOver(null);
                p.EndPress();
                remove = true;
            }
            else
            {
                plkUIItem h = touchHitItems[j];
                plkUITouch t = touchTable[j];
                p.NotifyPointerOver(h);
                if (t.phase == TouchPhase.Began)
                {
                    remove = p != h;
                    if (remove)
                        p.EndPress();
                }
                else if (t.phase == TouchPhase.Ended)
                {
                    p.UpdatePressTouch(t);
                    p.EndPress();
                    remove = true;
                }
                else
                {
                    p.UpdatePressTouch(t);
                    remove = false;
                }
            }
            if (remove)
                pressedItems.RemoveAt(i--);
        }

        for (int j = 0; j < touchCount; ++j)
        {
            if (touchTable[j].phase != TouchPhase.Began)
                continue;
            pressBegan = true;
            plkUIItem h = touchHitItems[j];
            lastBeganItem = h;
            if (h != null && h.BeginPress(touchTable[j], null))
                pressedItems.Add(h);
        }
        if (pressBegan && AnyPressBegan != null)
            AnyPressBegan();
    }

    public void CancelPressesInside(plkUIItem container)
    {
        if (multiTouch)
        {
            for (int i = 0; i < MaxTouches; ++i)
            {
                plkUIItem entry = touchHitItems[i];
                if (entry != null && container.IsAncestorOf(entry))
                    entry.NotifyPointerOver(container);
            }
        }
        else if (pressedItem != null && container.IsAncestorOf(pressedItem))
        {
            pressedItem.NotifyPointerOver(container);
        }
    }

    public Camera GetCameraForObject(GameObject target)
    {
        int bit = 1 << (target.layer & 31);
        for (int i = 0; i < uiCameraRegistry.Count; ++i)
        {
            plkUICamera ui = uiCameraRegistry[i];
            if (ui != null && (ui.EffectiveMask.value & bit) != 0)
                return ui.AttachedCamera;
        }
        Debug.LogError("No UI camera sees the object " + target.name);
        return null;
    }
}
