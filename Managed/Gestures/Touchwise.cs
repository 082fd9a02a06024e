using System.Collections.Generic;
using VornaEngine;

namespace Gestures
{
// The gesture library's driver: once per frame it asks its input source for every finger,
// advances the fingers and lists those down. It also holds what the library shares: the pixel
// scale of distance thresholds, the touch filter, the registry of enabled recognizers, the two
// global events and the default cluster manager.
public partial class Touchwise : MonoBehaviour
{
    const int PlatformIPhone = 8;
    const int PlatformAndroid = 11;

    public FingerInputSource MouseInputSourcePrefab;
    public FingerInputSource TouchInputSourcePrefab;
    FingerClusterManager m_DefaultClusterManager;
    FingerInputSource m_InputSource;
    Finger[] m_Fingers;
    FingerCollection m_Touches;
    public TouchFilter globalTouchFilter;
    Transform[] m_FingerNodes;
    public bool MakePersistent = true;
    public float pixelDistanceScale = 1f;
    public bool ScaleOnHighDensityDevices = true;
    public float HighDensityPixelScale = 0.5f;

    static Touchwise s_Instance;

    // The live driver; null before one claims it and after it is destroyed.
    public static Touchwise Instance
    {
        get {
            return s_Instance;
        }
    }

    public FingerInputSource InputSource
    {
        get {
            return m_InputSource;
        }
    }

    // 0 without a driver or before its input source is installed (scripts that start first).
    public static int MaxFingers
    {
        get {
            return s_Instance != null && s_Instance.m_InputSource != null
                       ? s_Instance.m_InputSource.MaxFingers
                       : 0;
        }
    }

    // The fingers tracked: 0 without a driver or before an input source is installed.
    public static int FingerCount
    {
        get {
            return s_Instance != null && s_Instance.m_Fingers != null ? s_Instance.m_Fingers.Length : 0;
        }
    }

    // The driver's fingers, index i at position i; null before an input source is installed.
    internal static Finger[] FingerArray
    {
        get {
            return s_Instance != null ? s_Instance.m_Fingers : null;
        }
    }

    // Index errors outside 0 to MaxFingers - 1.
    public static Finger GetFinger(int index)
    {
        return s_Instance.m_Fingers[index];
    }

    // The fingers down this frame, in index order.
    public static FingerCollection Touches
    {
        get {
            return s_Instance.m_Touches;
        }
    }

    public static FingerClusterManager DefaultClusterManager
    {
        get {
            return s_Instance.m_DefaultClusterManager;
        }
    }

    public static float PixelDistanceScale
    {
        get {
            return s_Instance.pixelDistanceScale;
        }
        set {
            s_Instance.pixelDistanceScale = value;
        }
    }

    public static float GetAdjustedPixelDistance(float distance)
    {
        return distance * PixelDistanceScale;
    }

    public static TouchFilter GlobalTouchFilter
    {
        get {
            return s_Instance.globalTouchFilter;
        }
        set {
            s_Instance.globalTouchFilter = value;
        }
    }

    // The devices of dense screens: this platform and generations 8, 11 and 12.
    public static bool IsHighDensityDevice()
    {
        return IsHighDensityDevice((int)Application.platform, (int)iPhone.generation);
    }

    public static bool IsHighDensityDevice(int platform, int generation)
    {
        return platform == PlatformIPhone && (generation == 8 || generation == 11 || generation == 12);
    }

    public void Awake()
    {
        CheckInit();
    }

    public void OnEnable()
    {
        CheckInit();
    }

    public void Start()
    {
        if (MakePersistent)
            DontDestroyOnLoad(gameObject);
    }

    public void Update()
    {
        if (m_InputSource != null)
            UpdateFingers();
    }

    void CheckInit()
    {
        if (s_Instance == null)
        {
            s_Instance = this;
            Init();
        }
        else if (s_Instance != this)
        {
            Debug.LogWarning("Touchwise: a driver already runs on '" + s_Instance.name +
                             "'; this duplicate destroys its game object.");
            Destroy(gameObject);
        }
    }

    void Init()
    {
        if (ScaleOnHighDensityDevices && IsHighDensityDevice())
            pixelDistanceScale = HighDensityPixelScale;
        ChooseInputSource();
        m_DefaultClusterManager = GetComponent<FingerClusterManager>();
        if (m_DefaultClusterManager == null)
            m_DefaultClusterManager = gameObject.AddComponent<FingerClusterManager>();
    }

    void ChooseInputSource()
    {
        int platform = (int)Application.platform;
        InputSourceSelection selection = new InputSourceSelection();
        selection.Prefab = platform == PlatformIPhone || platform == PlatformAndroid ? TouchInputSourcePrefab
                                                                                     : MouseInputSourcePrefab;
        gameObject.SendMessage(GestureMessages.SelectInputSource, selection,
                               SendMessageOptions.DontRequireReceiver);
        InstallInputSource(selection.Prefab);
    }

    void InstallInputSource(FingerInputSource prefab)
    {
        if (prefab == null)
        {
            Debug.LogError("Touchwise: no finger input source prefab is set; no finger will be tracked.");
            return;
        }
        if (m_InputSource != null)
            Destroy(m_InputSource.gameObject);
        m_InputSource = (FingerInputSource)Instantiate(prefab);
        m_InputSource.name = prefab.name;
        m_InputSource.transform.parent = transform;
        InitFingers(m_InputSource.MaxFingers);
    }

    void InitFingers(int count)
    {
        m_Fingers = new Finger[count];
        for (int i = 0; i < count; i++)
            m_Fingers[i] = new Finger(i);
        m_Touches = new FingerCollection();
    }

    void UpdateFingers()
    {
        m_Touches.Clear();
        float now = Time.time;
        float deltaTime = Time.deltaTime;
        for (int i = 0; i < m_Fingers.Length; i++)
        {
            Finger finger = m_Fingers[i];
            bool down;
            Vector2 position;
            m_InputSource.GetInputState(finger.Index, out down, out position);
            finger.Update(down, position, now, deltaTime, globalTouchFilter);
            if (finger.IsDown)
                m_Touches.Add(finger);
        }
    }

    public bool ShouldProcessTouch(int fingerIndex, Vector2 position)
    {
        return globalTouchFilter == null || globalTouchFilter(fingerIndex, position);
    }

    // One child object per finger, named as the finger; offered to scripts.
    public void CreateFingerNodes()
    {
        if (m_FingerNodes != null)
        {
            for (int i = 0; i < m_FingerNodes.Length; i++)
            {
                if (m_FingerNodes[i] != null)
                    Destroy(m_FingerNodes[i].gameObject);
            }
        }
        m_FingerNodes = new Transform[m_Fingers.Length];
        for (int i = 0; i < m_Fingers.Length; i++)
            m_FingerNodes[i] = CreateNode(Finger.NameWord + i, transform);
    }

    public Transform CreateNode(string nodeName, Transform parent)
    {
        Transform node = new GameObject(nodeName).transform;
        node.parent = parent;
        return node;
    }
}
}
