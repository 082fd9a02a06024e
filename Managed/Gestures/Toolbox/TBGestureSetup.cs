using VornaEngine;

namespace Gestures
{
// Equips a scene with the gesture library in one step: a screen picker and the driver when
// missing, then three child nodes with one detector of each finger-event kind, the one-finger
// recognizers and the two-finger ones, all picking with one picker and sending to one message
// target. A set-up that finds one already built (the persistent one of an earlier level) builds
// nothing: it takes over that set and points its messages at its own target, so each gesture is
// still reported once.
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

    // The set-up whose set is in use; a destroyed one counts as none.
    static TBGestureSetup s_Built;
    bool m_Started;

    public static TBGestureSetup Built
    {
        get {
            return s_Built;
        }
    }

    public void Start()
    {
        if (m_Started)
            return;
        m_Started = true;
        if (messageTarget == null)
            messageTarget = gameObject;
        if (s_Built != null && s_Built != this)
        {
            TakeOver(s_Built);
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
        doubleTapRecognizer.requiredTapCount = 2;
        doubleTapRecognizer.eventMessageName = GestureMessages.DoubleTap;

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
        s_Built = this;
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
        detector.picker = picker;
        detector.messageTarget = messageTarget;
        return detector;
    }

    public T AddGesture<T>(GameObject node)
        where T : GestureRecognizer
    {
        T recognizer = node.AddComponent<T>();
        recognizer.picker = picker;
        recognizer.eventMessageTarget = messageTarget;
        if (recognizer.SupportsFingerClustering())
            recognizer.maxSimultaneousGestures = maxSimultaneousGestures;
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
        recognizer.eventMessageName = eventName;
        return recognizer;
    }

    // Uses the set of another set-up, sending its messages to this one's target from now on.
    void TakeOver(TBGestureSetup built)
    {
        picker = built.picker;
        fingerDownDetector = built.fingerDownDetector;
        fingerUpDetector = built.fingerUpDetector;
        fingerMotionDetector = built.fingerMotionDetector;
        fingerHoverDetector = built.fingerHoverDetector;
        tapRecognizer = built.tapRecognizer;
        doubleTapRecognizer = built.doubleTapRecognizer;
        dragRecognizer = built.dragRecognizer;
        swipeRecognizer = built.swipeRecognizer;
        longPressRecognizer = built.longPressRecognizer;
        pinchRecognizer = built.pinchRecognizer;
        twistRecognizer = built.twistRecognizer;
        twoFingerTapRecognizer = built.twoFingerTapRecognizer;
        twoFingerDragRecognizer = built.twoFingerDragRecognizer;
        twoFingerSwipeRecognizer = built.twoFingerSwipeRecognizer;
        twoFingerLongPressRecognizer = built.twoFingerLongPressRecognizer;
        built.messageTarget = messageTarget;
        FingerEventEmitter[] detectors = { fingerDownDetector, fingerUpDetector, fingerMotionDetector,
                                           fingerHoverDetector };
        foreach (FingerEventEmitter detector in detectors)
        {
            if (detector != null)
                detector.messageTarget = messageTarget;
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
                recognizer.eventMessageTarget = messageTarget;
        }
    }
}
}
