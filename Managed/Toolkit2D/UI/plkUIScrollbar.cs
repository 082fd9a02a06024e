using System;
using VornaEngine;

// A value from 0 to 1 along one axis: a track to jump to, a thumb to drag, two arrows that step
// by a tenth (repeating while held) and the wheel over the track.
public class plkUIScrollbar : MonoBehaviour
{
    public enum BarAxis
    {
        Horizontal = 0,
        Vertical = 1,
    }

    const float StepSize = 0.1f;
    const float FirstRepeat = 0.55f;
    const float NextRepeat = 0.45f;

    public plkUIItem trackItem;
    public plkUIItem thumbItem;
    public Transform thumbTransform;
    public plkUIItem backButtonItem;
    [NonSerialized]
    plkUIHoverItem backButtonHover;
    public plkUIItem forwardButtonItem;
    [NonSerialized]
    plkUIHoverItem forwardButtonHover;
    public plkUIFillGauge linkedGauge;
    public plkUIRegion trackRegion;
    public string valueMessage = "";
    public event Action<plkUIScrollbar> ValueChanged;
    public float trackLength;
    public float thumbLength;
    public float stepScale = 1f;
    public bool wheelEnabled = true;
    public BarAxis axis = BarAxis.Vertical;
    [NonSerialized]
    bool thumbDragging;
    [NonSerialized]
    bool wheelHooked;
    public float value;
    [NonSerialized]
    Vector3 dragOffset;
    [NonSerialized]
    int repeatDirection;
    [NonSerialized]
    float repeatStartTime;
    [NonSerialized]
    float repeatCount;
    [NonSerialized]
    Action m_DragFrame;
    [NonSerialized]
    Action m_RepeatFrame;
    [NonSerialized]
    Action<float> m_Wheel;
    [NonSerialized]
    Action<Vector3, Vector3> m_Reshaped;

    public float Value
    {
        get {
            return value;
        }
        set {
            this.value = Mathf.Clamp(value, 0f, 1f);
            if (ValueChanged != null)
                ValueChanged(this);
            PlaceThumb();
            GameObject target = MessageTarget;
            if (target != null && !string.IsNullOrEmpty(valueMessage))
                target.SendMessage(valueMessage, this, SendMessageOptions.RequireReceiver);
        }
    }

    public float StepFraction
    {
        get {
            return StepSize;
        }
    }

    public GameObject MessageTarget
    {
        get {
            return trackItem != null ? trackItem.messageTarget : null;
        }
        set {
            if (trackItem != null && trackItem.messageTarget != value)
                trackItem.messageTarget = value;
        }
    }

    public plkUIRegion TrackRegion
    {
        get {
            return trackRegion;
        }
        set {
            if (value == trackRegion)
                return;
            if (trackRegion != null)
                trackRegion.Reshaped -= Reshaped;
            trackRegion = value;
            if (trackRegion != null)
                trackRegion.Reshaped += Reshaped;
        }
    }

    Action DragFrame
    {
        get {
            return m_DragFrame ?? (m_DragFrame = HandleDragFrame);
        }
    }

    Action RepeatFrame
    {
        get {
            return m_RepeatFrame ?? (m_RepeatFrame = HandleRepeatFrame);
        }
    }

    Action<float> Wheel
    {
        get {
            return m_Wheel ?? (m_Wheel = HandleWheel);
        }
    }

    Action<Vector3, Vector3> Reshaped
    {
        get {
            return m_Reshaped ?? (m_Reshaped = HandleRegionReshaped);
        }
    }

    public void SetValueSilently(float v)
    {
        value = Mathf.Clamp(v, 0f, 1f);
        PlaceThumb();
    }

    public void StepBack()
    {
        Step(-1);
    }

    public void StepForward()
    {
        Step(1);
    }

    // A horizontal bar steps the other way round: its back arrow and a forward wheel turn raise
    // the value, a vertical bar's lower it.
    public void Step(int direction)
    {
        float s = StepSize * direction * stepScale;
        Value = axis == BarAxis.Horizontal ? value - s : value + s;
    }

    public void PlaceThumb()
    {
        if (thumbTransform != null)
        {
            float d = (trackLength - thumbLength) * value;
            Vector3 local = thumbTransform.localPosition;
            if (axis == BarAxis.Horizontal)
                local.x = d;
            else if (axis == BarAxis.Vertical)
                local.y = -d;
            thumbTransform.localPosition = local;
        }
        if (linkedGauge != null)
            linkedGauge.Value = value;
    }

    // The world point under the item's last touch, at the item's depth; false when no UI camera
    // sees the scrollbar.
    bool TouchWorldPoint(plkUIItem item, out Vector3 world)
    {
        world = Vector3.Zero;
        plkUIManager manager = plkUIManager.InstanceIfExists;
        Camera view = manager != null ? manager.GetCameraForObject(gameObject) : null;
        if (view == null)
            return false;
        Vector2 p = item.CurrentTouch.position;
        float z = item.transform.position.z - view.transform.position.z;
        world = view.ScreenToWorldPoint(new Vector3(p.x, p.y, z));
        world.z = item.transform.position.z;
        return true;
    }

    void SetValueFromWorldPoint(Vector3 world)
    {
        if (thumbTransform == null)
            return;
        Transform frame = thumbTransform.parent;
        Vector3 l = frame != null ? frame.InverseTransformPoint(world) : world;
        float d = axis == BarAxis.Horizontal ? l.x : axis == BarAxis.Vertical ? -l.y : 0f;
        float range = trackLength - thumbLength;
        // A track no longer than its thumb maps no touch to a value.
        if (range > 0f)
            Value = d / range;
    }

    void Awake()
    {
        if (backButtonItem != null)
            backButtonHover = backButtonItem.GetComponent<plkUIHoverItem>();
        if (forwardButtonItem != null)
            forwardButtonHover = forwardButtonItem.GetComponent<plkUIHoverItem>();
    }

    void Start()
    {
        PlaceThumb();
    }

    void OnEnable()
    {
        if (trackItem != null)
        {
            trackItem.Pressed += HandleTrackPressed;
            trackItem.HoverEntered += HandleTrackHoverEntered;
            trackItem.HoverLeft += HandleTrackHoverLeft;
        }
        if (thumbItem != null)
        {
            thumbItem.Pressed += HandleThumbPressed;
            thumbItem.Released += HandleThumbReleased;
        }
        if (backButtonItem != null)
        {
            backButtonItem.Pressed += HandleBackPressed;
            backButtonItem.PressEnded += HandleBackPressEnded;
        }
        if (forwardButtonItem != null)
        {
            forwardButtonItem.Pressed += HandleForwardPressed;
            forwardButtonItem.PressEnded += HandleForwardPressEnded;
        }
        if (trackRegion != null)
            trackRegion.Reshaped += Reshaped;
    }

    // Leaves the manager's events only when a manager exists: a scene being torn down gets no
    // new manager from here.
    void OnDisable()
    {
        if (trackItem != null)
        {
            trackItem.Pressed -= HandleTrackPressed;
            trackItem.HoverEntered -= HandleTrackHoverEntered;
            trackItem.HoverLeft -= HandleTrackHoverLeft;
        }
        if (thumbItem != null)
        {
            thumbItem.Pressed -= HandleThumbPressed;
            thumbItem.Released -= HandleThumbReleased;
        }
        if (backButtonItem != null)
        {
            backButtonItem.Pressed -= HandleBackPressed;
            backButtonItem.PressEnded -= HandleBackPressEnded;
        }
        if (forwardButtonItem != null)
        {
            forwardButtonItem.Pressed -= HandleForwardPressed;
            forwardButtonItem.PressEnded -= HandleForwardPressEnded;
        }
        plkUIManager manager = plkUIManager.InstanceIfExists;
        if (thumbDragging)
        {
            if (manager != null)
                manager.InputPolled -= DragFrame;
            thumbDragging = false;
        }
        if (wheelHooked)
        {
            if (manager != null)
                manager.ScrollWheelMoved -= Wheel;
            wheelHooked = false;
        }
        if (repeatDirection != 0)
        {
            if (manager != null)
                manager.InputPolled -= RepeatFrame;
            repeatDirection = 0;
        }
        if (trackRegion != null)
            trackRegion.Reshaped -= Reshaped;
    }

    void HandleTrackPressed()
    {
        Vector3 world;
        if (TouchWorldPoint(trackItem, out world))
            SetValueFromWorldPoint(world);
    }

    void HandleTrackHoverEntered()
    {
        if (!wheelEnabled)
            return;
        if (!wheelHooked)
            plkUIManager.Instance.ScrollWheelMoved += Wheel;
        wheelHooked = true;
    }

    void HandleTrackHoverLeft()
    {
        if (!wheelHooked)
            return;
        plkUIManager.Instance.ScrollWheelMoved -= Wheel;
        wheelHooked = false;
    }

    void HandleWheel(float delta)
    {
        if (delta > 0f)
            StepBack();
        else if (delta < 0f)
            StepForward();
    }

    void HandleThumbPressed()
    {
        if (!thumbDragging)
            plkUIManager.Instance.InputPolled += DragFrame;
        thumbDragging = true;
        Vector3 world;
        dragOffset =
            TouchWorldPoint(thumbItem, out world) ? thumbItem.transform.position - world : Vector3.Zero;
        dragOffset.z = 0f;
        if (backButtonHover != null)
            backButtonHover.IsOver = true;
        if (forwardButtonHover != null)
            forwardButtonHover.IsOver = true;
    }

    void HandleThumbReleased()
    {
        if (thumbDragging)
        {
            plkUIManager.Instance.InputPolled -= DragFrame;
            thumbDragging = false;
        }
        if (backButtonHover != null)
            backButtonHover.IsOver = false;
        if (forwardButtonHover != null)
            forwardButtonHover.IsOver = false;
    }

    void HandleDragFrame()
    {
        Vector3 world;
        if (TouchWorldPoint(thumbItem, out world))
            SetValueFromWorldPoint(world + dragOffset);
    }

    void StartRepeat(int direction)
    {
        repeatStartTime = Time.realtimeSinceStartup;
        repeatCount = 0f;
        if (repeatDirection == 0)
            plkUIManager.Instance.InputPolled += RepeatFrame;
        repeatDirection = direction;
        Step(direction);
    }

    void StopRepeat()
    {
        if (repeatDirection == 0)
            return;
        plkUIManager.Instance.InputPolled -= RepeatFrame;
        repeatDirection = 0;
    }

    void HandleBackPressed()
    {
        StartRepeat(-1);
    }

    void HandleForwardPressed()
    {
        StartRepeat(1);
    }

    void HandleBackPressEnded()
    {
        StopRepeat();
    }

    void HandleForwardPressEnded()
    {
        StopRepeat();
    }

    void HandleRepeatFrame()
    {
        if (repeatDirection == 0)
            return;
        float held = Time.realtimeSinceStartup - repeatStartTime;
        float threshold = repeatCount == 0f ? FirstRepeat : NextRepeat;
        if (held > threshold)
        {
            repeatCount += 1f;
            repeatStartTime += threshold;
            Step(repeatDirection);
        }
    }

    void HandleRegionReshaped(Vector3 dMin, Vector3 dMax)
    {
        trackLength += axis == BarAxis.Horizontal ? dMax.x - dMin.x : dMax.y - dMin.y;
    }
}
