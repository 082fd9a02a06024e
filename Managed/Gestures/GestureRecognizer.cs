using System;
using VornaEngine;

namespace Gestures
{
// The base of the gesture recognizers: settings, start-up, registration with the driver and the
// bookkeeping of which fingers a recognizer uses. The gesture cycle is TypedGestureRecognizer's.
public abstract class GestureRecognizer : MonoBehaviour
{
    // Handed to gestures whose cluster no longer exists; nothing ever adds to it.
    public static readonly FingerCollection EmptyFingers = new FingerCollection();

    // How long ago the oldest finger of a multi-finger gesture may have landed, in seconds.
    public const float RecentFingerTime = 0.25f;

    public ScreenPicker picker;
    public FingerClusterManager clusterManager;
    public GestureStartGuard startGuard;
    public string eventMessageName;
    public GameObject eventMessageTarget;
    [SerializeField]
    int requiredFingerCount = 1;
    // Gesture objects made at Start; the per-finger mode bounds itself by it every frame.
    public int maxSimultaneousGestures = 1;
    public GestureResetMode resetMode = GestureResetMode.Default;
    public bool useSendMessage = true;
    public SelectionTarget sendMessageTo = SelectionTarget.Default;
    // Begin only when exactly the required fingers touch the whole screen; no clustering.
    public bool isExclusive;

    public virtual void Start()
    {
        if (clusterManager == null && SupportsFingerClustering())
        {
            clusterManager = GetComponent<FingerClusterManager>();
            if (clusterManager == null && Touchwise.Instance != null)
                clusterManager = Touchwise.DefaultClusterManager;
        }
    }

    public virtual void OnDisable()
    {
        Touchwise.Unregister(this);
    }

    public virtual void OnEnable()
    {
        Touchwise.Register(this);
    }

    public virtual void Awake()
    {
        if (string.IsNullOrEmpty(eventMessageName))
            eventMessageName = GetDefaultEventMessageName();
        if (resetMode == GestureResetMode.Default)
            resetMode = GetDefaultResetMode();
        if (eventMessageTarget == null)
            eventMessageTarget = gameObject;
        if (picker == null)
            picker = GetComponent<ScreenPicker>();
    }

    public abstract Type GestureType { get; }

    public abstract string GetDefaultEventMessageName();

    public virtual GestureResetMode GetDefaultResetMode()
    {
        return GestureResetMode.AllFingersUp;
    }

    public virtual bool SupportsFingerClustering()
    {
        return true;
    }

    public virtual int RequiredFingerCount
    {
        get {
            return requiredFingerCount;
        }
        set {
            requiredFingerCount = value;
        }
    }

    public void AcquireFinger(Touchwise.Finger finger)
    {
        if (!finger.Recognizers.Contains(this))
            finger.Recognizers.Add(this);
    }

    public void ReleaseFinger(Touchwise.Finger finger)
    {
        finger.Recognizers.Remove(this);
    }

    // The oldest finger landed less than a quarter second ago.
    public bool AreFingersRecent(IFingerCollection fingers)
    {
        return AreFingersRecent(fingers, Time.time);
    }

    public static bool AreFingersRecent(IFingerCollection fingers, float now)
    {
        Touchwise.Finger oldest = fingers.OldestFinger;
        return oldest != null && now - oldest.StartTime < RecentFingerTime;
    }
}
}
