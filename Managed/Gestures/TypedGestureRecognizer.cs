using System;
using System.Collections.Generic;
using VornaEngine;

namespace Gestures
{
// The gesture cycle for gestures of type T: each frame it assigns fingers to gestures (one per
// finger cluster, one fed with every touch, or one per finger), starts gestures whose start
// conditions hold, steps the running ones and resets the finished ones. Concrete recognizers say
// how a gesture begins (OnBegin) and progresses (OnRecognize).
public abstract class TypedGestureRecognizer<T> : GestureRecognizer
    where T : Gesture, new()
{
    List<T> m_Gestures;
    event GestureCallback<T> m_OnGesture;

    // One per gesture type, shared by its recognizers: the per-finger mode's one finger.
    static readonly FingerCollection s_FingerTouches = new FingerCollection();

    public List<T> Gestures
    {
        get {
            return m_Gestures;
        }
    }

    public event GestureCallback<T> OnGesture
    {
        add
        {
            m_OnGesture += value;
        }
        remove
        {
            m_OnGesture -= value;
        }
    }

    public override Type GestureType
    {
        get {
            return typeof(T);
        }
    }

    public override void Start()
    {
        base.Start();
        InitGestures();
    }

    public override void OnDisable()
    {
        base.OnDisable();
        s_FingerTouches.Clear();
    }

    // One step of the state machine. A gesture that began this frame is recognised this frame,
    // and one that finishes is released (and reset, by the reset mode) in the same step.
    protected virtual void UpdateGesture(T gesture, IFingerCollection touches)
    {
        if (gesture.State == GestureState.Idle)
            return;
        if (gesture.State == GestureState.Began)
            gesture.State = GestureState.Active;
        if (gesture.State == GestureState.Active)
        {
            GestureState next = OnRecognize(gesture, touches);
            if (next == GestureState.Active)
                gesture.PickSelection(Picker);
            gesture.State = next;
        }
        switch (gesture.State)
        {
        case GestureState.Idle:
        case GestureState.Began:
        case GestureState.Active:
            return;
        case GestureState.Failed:
        case GestureState.Completed:
            if (gesture.PreviousState != gesture.State)
                ReleaseFingers(gesture);
            if (ResetMode == GestureResetMode.Immediate)
                Reset(gesture);
            else if (ResetMode == GestureResetMode.AllFingersUp && touches.Count == 0)
                Reset(gesture);
            return;
        default:
            Debug.LogError(ToString() + ": gesture in an unknown state " + (int)gesture.State +
                           "; it fails.");
            gesture.State = GestureState.Failed;
            return;
        }
    }

    protected virtual IFingerCollection GetTouches(T gesture)
    {
        if (SupportsFingerClustering() && ClusterManager != null)
        {
            FingerClusterManager.Cluster cluster = ClusterManager.FindClusterById(gesture.ClusterId);
            return cluster != null ? (IFingerCollection)cluster.Fingers : EmptyFingers;
        }
        return Touchwise.Touches;
    }

    protected virtual void ProcessCluster(FingerClusterManager.Cluster cluster)
    {
        if (FindGestureByCluster(cluster) != null)
            return;
        if (cluster.Fingers.Count != RequiredFingerCount)
            return;
        T matched = MatchActiveGestureToCluster(cluster);
        if (matched != null)
        {
            matched.ClusterId = cluster.Id;
            return;
        }
        T gesture = FindFreeGesture();
        if (gesture != null && CanBegin(gesture, cluster.Fingers))
            StartGesture(gesture, cluster.Id, cluster.Fingers);
    }

    public virtual void Update()
    {
        if (m_Gestures == null || Touchwise.FingerCount == 0)
            return;
        switch (ChooseUpdateMode(IsExclusive, SupportsFingerClustering(), ClusterManager != null,
                                 RequiredFingerCount))
        {
        case GestureUpdateMode.Clusters:
            UpdateWithClusters();
            break;
        case GestureUpdateMode.Exclusive:
            UpdateExclusive();
            break;
        default:
            UpdatePerFinger();
            break;
        }
    }

    protected virtual void Reset(T gesture)
    {
        ReleaseFingers(gesture);
        gesture.ClusterId = 0;
        gesture.Fingers.Clear();
        gesture.State = GestureState.Idle;
    }

    protected virtual T FindFreeGesture()
    {
        for (int i = 0; i < m_Gestures.Count; i++)
        {
            if (m_Gestures[i].State == GestureState.Idle)
                return m_Gestures[i];
        }
        return null;
    }

    protected virtual T MatchActiveGestureToCluster(FingerClusterManager.Cluster cluster)
    {
        return null;
    }

    protected virtual T FindGestureByCluster(FingerClusterManager.Cluster cluster)
    {
        for (int i = 0; i < m_Gestures.Count; i++)
        {
            if (m_Gestures[i].ClusterId == cluster.Id)
                return m_Gestures[i];
        }
        return null;
    }

    protected virtual void OnStateChanged(Gesture gesture)
    {
    }

    protected virtual T CreateGesture()
    {
        return new T();
    }

    protected virtual GameObject GetDefaultSelectionForSendMessage(T gesture)
    {
        return gesture.Selection;
    }

    protected abstract GestureState OnRecognize(T gesture, IFingerCollection touches);

    protected abstract void OnBegin(T gesture, IFingerCollection touches);

    protected virtual bool CanBegin(T gesture, IFingerCollection touches)
    {
        if (touches.Count != RequiredFingerCount)
            return false;
        if (IsExclusive && Touchwise.Touches.Count != RequiredFingerCount)
            return false;
        if (StartGuard != null && !StartGuard.CanBegin(gesture, touches))
            return false;
        return true;
    }

    // A destroyed recognizer leaves no finger pointing at it.
    public virtual void OnDestroy()
    {
        Touchwise.Unregister(this);
        if (m_Gestures == null)
            return;
        for (int i = 0; i < m_Gestures.Count; i++)
            ReleaseFingers(m_Gestures[i]);
    }

    void InitGestures()
    {
        if (m_Gestures != null)
            return;
        m_Gestures = new List<T>(MaxSimultaneousGestures);
        for (int i = 0; i < MaxSimultaneousGestures; i++)
        {
            T gesture = CreateGesture();
            gesture.StateChanged += OnStateChanged;
            gesture.Recognizer = this;
            m_Gestures.Add(gesture);
        }
    }

    // Clusters unless exclusive or without clustering; then one gesture fed every touch for
    // multi-finger or exclusive gestures, else one gesture per finger.
    public static GestureUpdateMode ChooseUpdateMode(bool exclusive, bool supportsClustering,
                                                     bool hasClusterManager, int requiredFingers)
    {
        if (!exclusive && supportsClustering && hasClusterManager)
            return GestureUpdateMode.Clusters;
        if (exclusive || requiredFingers > 1)
            return GestureUpdateMode.Exclusive;
        return GestureUpdateMode.PerFinger;
    }

    void UpdateWithClusters()
    {
        ClusterManager.Refresh();
        List<FingerClusterManager.Cluster> clusters = ClusterManager.Clusters;
        for (int i = 0; i < clusters.Count; i++)
            ProcessCluster(clusters[i]);
        for (int i = 0; i < m_Gestures.Count; i++)
        {
            T gesture = m_Gestures[i];
            FingerClusterManager.Cluster cluster = ClusterManager.FindClusterById(gesture.ClusterId);
            UpdateGesture(gesture, cluster != null ? cluster.Fingers : EmptyFingers);
        }
    }

    // Only the first gesture is ever used; without one there is nothing to run.
    void UpdateExclusive()
    {
        if (m_Gestures.Count == 0)
            return;
        T gesture = m_Gestures[0];
        FingerCollection touches = Touchwise.Touches;
        if (gesture.State == GestureState.Idle && CanBegin(gesture, touches))
            StartGesture(gesture, 0, touches);
        UpdateGesture(gesture, touches);
    }

    void UpdatePerFinger()
    {
        int count = Touchwise.FingerCount;
        for (int i = 0; i < count && i < MaxSimultaneousGestures && i < m_Gestures.Count; i++)
        {
            T gesture = m_Gestures[i];
            Touchwise.Finger finger = Touchwise.GetFinger(i);
            s_FingerTouches.Clear();
            if (finger.IsDown)
                s_FingerTouches.Add(finger);
            if (gesture.State == GestureState.Idle && CanBegin(gesture, s_FingerTouches))
                StartGesture(gesture, 0, s_FingerTouches);
            UpdateGesture(gesture, s_FingerTouches);
        }
    }

    protected void StartGesture(T gesture, int clusterId, IFingerCollection touches)
    {
        gesture.ClusterId = clusterId;
        gesture.StartTime = Time.time;
        for (int i = 0; i < touches.Count; i++)
        {
            Touchwise.Finger finger = touches[i];
            gesture.Fingers.Add(finger);
            AcquireFinger(finger);
        }
        OnBegin(gesture, touches);
        gesture.PickStartSelection(Picker);
        gesture.State = GestureState.Began;
    }

    protected void ReleaseFingers(T gesture)
    {
        FingerCollection fingers = gesture.Fingers;
        for (int i = 0; i < fingers.Count; i++)
            ReleaseFinger(fingers[i]);
    }

    // To the subscribers, the driver's global event, then the message target and the second
    // receiver.
    protected void RaiseEvent(T gesture)
    {
        if (m_OnGesture != null)
            m_OnGesture(gesture);
        Touchwise.FireGestureEvent(gesture);
        if (!UseSendMessage || string.IsNullOrEmpty(EventMessageName))
            return;
        if (EventMessageTarget != null)
            EventMessageTarget.SendMessage(EventMessageName, gesture, SendMessageOptions.DontRequireReceiver);
        if (SendMessageTo == SelectionTarget.None)
            return;
        GameObject target;
        switch (SendMessageTo)
        {
        case SelectionTarget.Default:
            target = GetDefaultSelectionForSendMessage(gesture);
            break;
        case SelectionTarget.StartSelection:
            target = gesture.StartSelection;
            break;
        case SelectionTarget.CurrentSelection:
            target = gesture.Selection;
            break;
        default:
            target = null;
            break;
        }
        if (target != null && target != EventMessageTarget)
            target.SendMessage(EventMessageName, gesture, SendMessageOptions.DontRequireReceiver);
    }
}
}
