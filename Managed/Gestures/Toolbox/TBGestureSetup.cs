using System.Collections.Generic;
using VornaEngine;

namespace Gestures
{
// Equips a scene with the gesture library in one step: a screen picker and the driver when
// missing, then three child nodes with one detector of each finger-event kind, the one-finger
// recognizers and the two-finger ones, all picking with one picker and sending to one message
// target. A set that came through a level load (its object kept with the driver) is taken over by
// the first set-up of the new level, which builds nothing and points that set at its own target,
// so each gesture is still reported once; set-ups alive together each build and keep their own.
public class TBGestureSetup : MonoBehaviour
{
    public const string FingerEventsNode = "FingerEvents";
    public const string OneFingerNode = "OneFingerGestures";
    public const string TwoFingerNode = "TwoFingerGestures";

    public GameObject messageTarget;
    public ScreenPicker picker;
    public FingerDownEmitter fingerDownDetector;
    public FingerUpEmitter fingerUpDetector;
    public FingerMotionEmitter fingerMotionDetector;
    public FingerHoverEmitter fingerHoverDetector;
    public TapRecognizer tapRecognizer;
    public TapRecognizer doubleTapRecognizer;
    public DragRecognizer dragRecognizer;
    public SwipeRecognizer swipeRecognizer;
    public LongPressRecognizer longPressRecognizer;
    public PinchRecognizer pinchRecognizer;
    public TwistRecognizer twistRecognizer;
    public TapRecognizer twoFingerTapRecognizer;
    public DragRecognizer twoFingerDragRecognizer;
    public SwipeRecognizer twoFingerSwipeRecognizer;
    public LongPressRecognizer twoFingerLongPressRecognizer;
    public int maxSimultaneousGestures = 2;

    // The set-ups that built a set of their own; destroyed ones count as none.
    static readonly List<TBGestureSetup> s_Builders = new List<TBGestureSetup>();
    bool m_Started;
    // Its set came through a level load and no set-up of the new level has taken it over yet.
    bool m_CarriedOver;

    // Whether this set-up's set waits, since a level load, for a set-up of the new level.
    public bool CarriedOver
    {
        get {
            return m_CarriedOver;
        }
    }

    public void Start()
    {
        if (m_Started)
            return;
        m_Started = true;
        if (messageTarget == null)
            messageTarget = gameObject;
        TBGestureSetup carried = FindCarriedOver();
        if (carried != null)
        {
            TakeOver(carried);
            return;
        }
        picker = GetComponent<ScreenPicker>();
        if (picker == null)
            picker = gameObject.AddComponent<ScreenPicker>();
        if (Touchwise.Instance == null)
            gameObject.AddComponent<Touchwise>();

        GameObject events = CreateNode(FingerEventsNode);
        fingerDownDetector = AddFingerEventDetector<FingerDownEmitter>(events);
        fingerUpDetector = AddFingerEventDetector<FingerUpEmitter>(events);
        fingerMotionDetector = AddFingerEventDetector<FingerMotionEmitter>(events);
        fingerHoverDetector = AddFingerEventDetector<FingerHoverEmitter>(events);

        GameObject one = CreateNode(OneFingerNode);
        tapRecognizer = AddOneFingerRecognizer<TapRecognizer>(one);
        dragRecognizer = AddOneFingerRecognizer<DragRecognizer>(one);
        swipeRecognizer = AddOneFingerRecognizer<SwipeRecognizer>(one);
        longPressRecognizer = AddOneFingerRecognizer<LongPressRecognizer>(one);
        doubleTapRecognizer = AddOneFingerRecognizer<TapRecognizer>(one);
        doubleTapRecognizer.RequiredTapCount = 2;
        doubleTapRecognizer.EventMessageName = GestureMessages.DoubleTap;

        // Pinch and twist always use two fingers: made without setting the count, which would warn.
        GameObject two = CreateNode(TwoFingerNode);
        pinchRecognizer = AddGesture<PinchRecognizer>(two);
        twistRecognizer = AddGesture<TwistRecognizer>(two);
        twoFingerDragRecognizer = AddTwoFingerRecognizer<DragRecognizer>(two, GestureMessages.TwoFingerDrag);
        twoFingerTapRecognizer = AddTwoFingerRecognizer<TapRecognizer>(two, GestureMessages.TwoFingerTap);
        twoFingerSwipeRecognizer =
            AddTwoFingerRecognizer<SwipeRecognizer>(two, GestureMessages.TwoFingerSwipe);
        twoFingerLongPressRecognizer =
            AddTwoFingerRecognizer<LongPressRecognizer>(two, GestureMessages.TwoFingerLongPress);
        s_Builders.Add(this);
    }

    // Kept across the load: the set waits for the new level's first set-up and meanwhile reports to
    // this set-up's own target again.
    public void OnLevelWasLoaded(int level)
    {
        if (!s_Builders.Contains(this))
            return;
        m_CarriedOver = true;
        PointAt(messageTarget);
    }

    public void OnDestroy()
    {
        s_Builders.Remove(this);
    }

    static TBGestureSetup FindCarriedOver()
    {
        for (int i = s_Builders.Count - 1; i >= 0; i--)
        {
            if (s_Builders[i] == null)
                s_Builders.RemoveAt(i);
        }
        for (int i = 0; i < s_Builders.Count; i++)
        {
            if (s_Builders[i].m_CarriedOver)
                return s_Builders[i];
        }
        return null;
    }

    public GameObject CreateNode(string nodeName)
    {
        GameObject node = new GameObject(nodeName);
        node.transform.parent = transform;
        node.transform.localPosition = Vector3.Zero;
        node.transform.localRotation = Quaternion.Identity;
        return node;
    }

    public T AddFingerEventDetector<T>(GameObject node)
        where T : FingerEventEmitter
    {
        T detector = node.AddComponent<T>();
        detector.Picker = picker;
        detector.MessageTarget = messageTarget;
        return detector;
    }

    public T AddGesture<T>(GameObject node)
        where T : GestureRecognizer
    {
        T recognizer = node.AddComponent<T>();
        recognizer.Picker = picker;
        recognizer.EventMessageTarget = messageTarget;
        if (recognizer.SupportsFingerClustering())
            recognizer.MaxSimultaneousGestures = maxSimultaneousGestures;
        return recognizer;
    }

    public T AddOneFingerRecognizer<T>(GameObject node)
        where T : GestureRecognizer
    {
        T recognizer = AddGesture<T>(node);
        recognizer.RequiredFingerCount = 1;
        return recognizer;
    }

    public T AddTwoFingerRecognizer<T>(GameObject node)
        where T : GestureRecognizer
    {
        T recognizer = AddGesture<T>(node);
        recognizer.RequiredFingerCount = 2;
        return recognizer;
    }

    public T AddTwoFingerRecognizer<T>(GameObject node, string eventName)
        where T : GestureRecognizer
    {
        T recognizer = AddTwoFingerRecognizer<T>(node);
        recognizer.EventMessageName = eventName;
        return recognizer;
    }

    // Uses the set another set-up carried through a level load, sending its messages to this one's
    // target from now on; the other keeps its own target field.
    void TakeOver(TBGestureSetup carried)
    {
        carried.m_CarriedOver = false;
        picker = carried.picker;
        fingerDownDetector = carried.fingerDownDetector;
        fingerUpDetector = carried.fingerUpDetector;
        fingerMotionDetector = carried.fingerMotionDetector;
        fingerHoverDetector = carried.fingerHoverDetector;
        tapRecognizer = carried.tapRecognizer;
        doubleTapRecognizer = carried.doubleTapRecognizer;
        dragRecognizer = carried.dragRecognizer;
        swipeRecognizer = carried.swipeRecognizer;
        longPressRecognizer = carried.longPressRecognizer;
        pinchRecognizer = carried.pinchRecognizer;
        twistRecognizer = carried.twistRecognizer;
        twoFingerTapRecognizer = carried.twoFingerTapRecognizer;
        twoFingerDragRecognizer = carried.twoFingerDragRecognizer;
        twoFingerSwipeRecognizer = carried.twoFingerSwipeRecognizer;
        twoFingerLongPressRecognizer = carried.twoFingerLongPressRecognizer;
        PointAt(messageTarget);
    }

    // Every detector and recognizer this set-up holds sends to the target.
    void PointAt(GameObject target)
    {
        FingerEventEmitter[] detectors = { fingerDownDetector, fingerUpDetector, fingerMotionDetector,
                                           fingerHoverDetector };
        foreach (FingerEventEmitter detector in detectors)
        {
            if (detector != null)
                detector.MessageTarget = target;
        }
        GestureRecognizer[] recognizers = { tapRecognizer,
                                            doubleTapRecognizer,
                                            dragRecognizer,
                                            swipeRecognizer,
                                            longPressRecognizer,
                                            pinchRecognizer,
                                            twistRecognizer,
                                            twoFingerTapRecognizer,
                                            twoFingerDragRecognizer,
                                            twoFingerSwipeRecognizer,
                                            twoFingerLongPressRecognizer };
        foreach (GestureRecognizer recognizer in recognizers)
        {
            if (recognizer != null)
                recognizer.EventMessageTarget = target;
        }
    }
}
}
