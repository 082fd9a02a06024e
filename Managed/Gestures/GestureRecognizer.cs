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

    public ScreenPicker Picker;
    public FingerClusterManager ClusterManager;
    public GestureStartGuard StartGuard;
    public string EventMessageName;
    public GameObject EventMessageTarget;
    [SerializeField]
    int requiredFingerCount = 1;
    // Gesture objects made at Start; the per-finger mode bounds itself by it every frame.
    public int MaxSimultaneousGestures = 1;
    public GestureResetMode ResetMode = GestureResetMode.Default;
    public bool UseSendMessage = true;
    public SelectionTarget SendMessageTo = SelectionTarget.Default;
    // Begin only when exactly the required fingers touch the whole screen; no clustering.
    public bool IsExclusive;

    public virtual void Start()
    {
        if (ClusterManager == null && SupportsFingerClustering())
        {
            ClusterManager = GetComponent<FingerClusterManager>();
            if (ClusterManager == null && Touchwise.Instance != null)
                ClusterManager = Touchwise.DefaultClusterManager;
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
        if (string.IsNullOrEmpty(EventMessageName))
            EventMessageName = GetDefaultEventMessageName();
        if (ResetMode == GestureResetMode.Default)
            ResetMode = GetDefaultResetMode();
        if (EventMessageTarget == null)
            EventMessageTarget = gameObject;
        if (Picker == null)
            Picker = GetComponent<ScreenPicker>();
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
