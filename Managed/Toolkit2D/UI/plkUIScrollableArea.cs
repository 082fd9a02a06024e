using System;
using VornaEngine;

// Scrolls a content object along one axis inside a viewport: dragged on a surface item with
// inertia and a spring back past the ends, by the wheel over the surface, or by a scrollbar.
public class plkUIScrollableArea : MonoBehaviour
{
    public enum ScrollAxis
    {
        Horizontal = 0,
        Vertical = 1,
    }

    const float DragThreshold = 0.02f;
    const float SpringTime = 0.05f;
    const float StopFraction = 0.001f;
    const float CoastScale = 20f;
    const float CoastDamping = 2.5f;
    const float WheelStep = 0.1f;

    static readonly Vector3[] CornerSigns = MakeCornerSigns();

    public GameObject contentRoot;
    public plkUIScrollbar linkedScrollbar;
    public plkUIItem dragSurface;
    public plkUIRegion viewportRegion;
    public plkUIRegionContainer contentRegion;
    public string scrollMessageName = "";
    public event Action<plkUIScrollableArea> Scrolled;
    public float contentSize = 1f;
    public float viewportSize = 1f;
    public ScrollAxis axis = ScrollAxis.Vertical;
    public bool dragEnabled = true;
    public bool wheelEnabled = true;
    [NonSerialized]
    bool isPressed;
    [NonSerialized]
    bool wheelHooked;
    [NonSerialized]
    Vector3 pressPoint;
    [NonSerialized]
    Vector3 pressContentPosition;
    [NonSerialized]
    Vector3 targetContentPosition;
    [NonSerialized]
    bool isMoving;
    [NonSerialized]
    Vector3 previousPoint;
    [NonSerialized]
    float velocity;
    [NonSerialized]
    float bounceVelocity;
    [NonSerialized]
    float scrollValue;
    [NonSerialized]
    Action m_FrameUpdate;
    [NonSerialized]
    Action<float> m_Wheel;
    [NonSerialized]
    Action<plkUIScrollbar> m_ScrollbarMoved;
    [NonSerialized]
    Action<Vector3, Vector3> m_ViewportReshaped;
    [NonSerialized]
    Action m_ContentChanged;

    static Vector3[] MakeCornerSigns()
    {
        Vector3[] signs = new Vector3[8];
        for (int i = 0; i < 8; i++)
            signs[i] = new Vector3((i & 1) != 0 ? 1f : -1f, (i & 2) != 0 ? 1f : -1f, (i & 4) != 0 ? 1f : -1f);
        return signs;
    }

    Action FrameUpdate
    {
        get {
            return m_FrameUpdate ?? (m_FrameUpdate = HandleFrameUpdate);
        }
    }

    Action<float> Wheel
    {
        get {
            return m_Wheel ?? (m_Wheel = HandleWheel);
        }
    }

    Action<plkUIScrollbar> ScrollbarMoved
    {
        get {
            return m_ScrollbarMoved ?? (m_ScrollbarMoved = HandleScrollbarMoved);
        }
    }

    Action<Vector3, Vector3> ViewportReshaped
    {
        get {
            return m_ViewportReshaped ?? (m_ViewportReshaped = HandleViewportReshaped);
        }
    }

    Action ContentChanged
    {
        get {
            return m_ContentChanged ?? (m_ContentChanged = HandleContentRegionChanged);
        }
    }

    public float ContentSize
    {
        get {
            return contentSize;
        }
        set {
            ApplySizeChange(contentSize, value, viewportSize, viewportSize);
        }
    }

    public float ViewportSize
    {
        get {
            return viewportSize;
        }
        set {
            ApplySizeChange(contentSize, contentSize, viewportSize, value);
        }
    }

    public plkUIRegion ViewportRegion
    {
        get {
            return viewportRegion;
        }
        set {
            if (value == viewportRegion)
                return;
            if (viewportRegion != null)
                viewportRegion.Reshaped -= ViewportReshaped;
            viewportRegion = value;
            if (viewportRegion != null)
                viewportRegion.Reshaped += ViewportReshaped;
        }
    }

    public plkUIRegionContainer ContentRegion
    {
        get {
            return contentRegion;
        }
        set {
            if (value == contentRegion)
                return;
            if (contentRegion != null)
                contentRegion.ContentChanged -= ContentChanged;
            contentRegion = value;
            if (contentRegion != null)
                contentRegion.ContentChanged += ContentChanged;
        }
    }

    public GameObject MessageTarget
    {
        get {
            return dragSurface != null ? dragSurface.messageTarget : null;
        }
        set {
            if (dragSurface != null && dragSurface.messageTarget != value)
                dragSurface.messageTarget = value;
        }
    }

    public bool IsMoving
    {
        get {
            return isMoving;
        }
    }

    public float Value
    {
        get {
            return Mathf.Clamp(scrollValue, 0f, 1f);
        }
        set {
            float v = Mathf.Clamp(value, 0f, 1f);
            if (v != scrollValue)
            {
                scrollValue = v;
                if (Scrolled != null)
                    Scrolled(this);
                StopMotion();
                NotifyMessageTarget();
            }
            if (linkedScrollbar != null)
                linkedScrollbar.SetValueSilently(scrollValue);
            ApplyValueToContent();
        }
    }

    public void SetValueSilently(float v)
    {
        scrollValue = Mathf.Clamp(v, 0f, 1f);
        if (linkedScrollbar != null)
            linkedScrollbar.SetValueSilently(scrollValue);
        ApplyValueToContent();
    }

    void StopMotion()
    {
        if (!isPressed && !isMoving)
            return;
        plkUIManager manager = plkUIManager.InstanceIfExists;
        if (manager != null)
            manager.InputPolled -= FrameUpdate;
        isPressed = false;
        isMoving = false;
    }

    float Along(Vector3 v)
    {
        return axis == ScrollAxis.Horizontal ? v.x : v.y;
    }

    Vector3 WithAlong(Vector3 v, float a)
    {
        if (axis == ScrollAxis.Horizontal)
            v.x = a;
        else
            v.y = a;
        return v;
    }

    Vector3 GetContentPosition()
    {
        if (contentRoot == null)
            return Vector3.Zero;
        Vector3 p = contentRoot.transform.localPosition;
        return new Vector3(-p.x, p.y, p.z);
    }

    void SetContentPosition(Vector3 p)
    {
        if (contentRoot != null)
            contentRoot.transform.localPosition = new Vector3(-p.x, p.y, p.z);
    }

    void ApplyValueToContent()
    {
        float offset = Mathf.Max(0f, (contentSize - viewportSize) * Value);
        SetContentPosition(WithAlong(GetContentPosition(), offset));
    }

    // Keeps the scrolled distance; a content no longer than the viewport scrolls to 0.
    void ApplySizeChange(float oldContent, float newContent, float oldViewport, float newViewport)
    {
        float newRange = newContent - newViewport;
        float newValue = newRange == 0f ? 0f : (oldContent - oldViewport) * Value / newRange;
        contentSize = newContent;
        viewportSize = newViewport;
        RefreshScrollbarVisibility();
        Value = newValue;
    }

    void RefreshScrollbarVisibility()
    {
        bool wanted = viewportSize < contentSize;
        if (linkedScrollbar != null && linkedScrollbar.gameObject.activeSelf != wanted)
            plkUIControl.SetObjectActive(linkedScrollbar.gameObject, wanted);
    }

    void NotifyMessageTarget()
    {
        GameObject target = MessageTarget;
        if (target != null && !string.IsNullOrEmpty(scrollMessageName))
            target.SendMessage(scrollMessageName, this, SendMessageOptions.RequireReceiver);
    }

    bool TouchToWorld(plkUIItem item, out Vector3 world)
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

    void OnEnable()
    {
        if (linkedScrollbar != null)
            linkedScrollbar.ValueChanged += ScrollbarMoved;
        if (dragSurface != null)
        {
            dragSurface.Pressed += HandleSurfacePressed;
            dragSurface.Released += HandleSurfaceReleased;
            dragSurface.HoverEntered += HandleSurfaceHoverEntered;
            dragSurface.HoverLeft += HandleSurfaceHoverLeft;
        }
        if (viewportRegion != null)
            viewportRegion.Reshaped += ViewportReshaped;
        if (contentRegion != null)
            contentRegion.ContentChanged += ContentChanged;
    }

    void OnDisable()
    {
        if (linkedScrollbar != null)
            linkedScrollbar.ValueChanged -= ScrollbarMoved;
        if (dragSurface != null)
        {
            dragSurface.Pressed -= HandleSurfacePressed;
            dragSurface.Released -= HandleSurfaceReleased;
            dragSurface.HoverEntered -= HandleSurfaceHoverEntered;
            dragSurface.HoverLeft -= HandleSurfaceHoverLeft;
        }
        plkUIManager manager = plkUIManager.InstanceIfExists;
        if (wheelHooked)
        {
            if (manager != null)
                manager.ScrollWheelMoved -= Wheel;
            wheelHooked = false;
        }
        StopMotion();
        if (viewportRegion != null)
            viewportRegion.Reshaped -= ViewportReshaped;
        if (contentRegion != null)
            contentRegion.ContentChanged -= ContentChanged;
        velocity = 0f;
    }

    void Start()
    {
        RefreshScrollbarVisibility();
    }

    void HandleSurfacePressed()
    {
        if (!dragEnabled || !(viewportSize < contentSize))
            return;
        Vector3 world;
        if (!TouchToWorld(dragSurface, out world))
            return;
        if (!isPressed && !isMoving)
            plkUIManager.Instance.InputPolled += FrameUpdate;
        pressPoint = transform.InverseTransformPoint(world);
        previousPoint = pressPoint;
        pressContentPosition = GetContentPosition();
        targetContentPosition = pressContentPosition;
        isPressed = true;
        velocity = 0f;
    }

    void TrackDrag()
    {
        Vector3 world;
        if (!TouchToWorld(dragSurface, out world))
            return;
        Vector3 current = transform.InverseTransformPoint(world);
        Vector3 delta = current - pressPoint;
        delta.x = -delta.x;
        float step;
        if (axis == ScrollAxis.Horizontal)
        {
            step = delta.x;
            velocity = -(current.x - previousPoint.x);
        }
        else
        {
            step = delta.y;
            velocity = current.y - previousPoint.y;
        }
        if (!isMoving && Mathf.Abs(step) > DragThreshold)
        {
            isMoving = true;
            plkUIManager manager = plkUIManager.InstanceIfExists;
            if (manager != null)
                manager.CancelPressesInside(dragSurface);
        }
        if (isMoving)
        {
            targetContentPosition =
                WithAlong(GetContentPosition(), Along(pressContentPosition) + Along(delta));
            previousPoint = current;
        }
    }

    void HandleFrameUpdate()
    {
        float dt = plkUITime.deltaTime;
        float range = contentSize - viewportSize;
        if (isPressed)
            TrackDrag();
        if (!isMoving)
            return;
        float pos = Along(targetContentPosition);
        if (isPressed)
        {
            if (pos < 0f)
                pos = Mathf.Min(pos + (-pos / viewportSize) / 2f, 0f);
            else if (pos > range)
                pos = Mathf.Max(pos - ((pos - range) / viewportSize) / 2f, range);
        }
        else if (pos < 0f || pos > range)
        {
            float end = pos < 0f ? 0f : range;
            pos = Mathf.DampTowards(pos, end, ref bounceVelocity, SpringTime, float.PositiveInfinity, dt);
            if (Mathf.Abs(bounceVelocity) < viewportSize * StopFraction)
            {
                pos = end;
                bounceVelocity = 0f;
            }
            velocity = 0f;
        }
        else if (velocity == 0f)
        {
            isMoving = false;
            plkUIManager manager = plkUIManager.InstanceIfExists;
            if (manager != null)
                manager.InputPolled -= FrameUpdate;
        }
        else
        {
            pos += velocity * dt * CoastScale;
            if (Mathf.Abs(velocity) > viewportSize * StopFraction)
                velocity = Mathf.Lerp(velocity, 0f, dt * CoastDamping);
            else
                velocity = 0f;
        }
        targetContentPosition = WithAlong(targetContentPosition, pos);
        // With no range left (the content shrank to the viewport) the value stays as it is.
        float newValue = range != 0f ? pos / range : scrollValue;
        if (newValue != scrollValue)
        {
            scrollValue = newValue;
            SetContentPosition(targetContentPosition);
            if (Scrolled != null)
                Scrolled(this);
            NotifyMessageTarget();
        }
        if (linkedScrollbar != null && range != 0f)
            linkedScrollbar.SetValueSilently(Along(GetContentPosition()) / range);
    }

    void HandleSurfaceReleased()
    {
        if (!dragEnabled)
            return;
        if (isPressed && !isMoving)
            plkUIManager.Instance.InputPolled -= FrameUpdate;
        isPressed = false;
    }

    void HandleSurfaceHoverEntered()
    {
        if (!wheelEnabled)
            return;
        if (!wheelHooked)
            plkUIManager.Instance.ScrollWheelMoved += Wheel;
        wheelHooked = true;
    }

    void HandleSurfaceHoverLeft()
    {
        if (!wheelHooked)
            return;
        plkUIManager.Instance.ScrollWheelMoved -= Wheel;
        wheelHooked = false;
    }

    void HandleWheel(float delta)
    {
        if (delta > 0f)
        {
            if (linkedScrollbar != null)
                linkedScrollbar.StepBack();
            else
                Value = Value - WheelStep;
        }
        else if (delta < 0f)
        {
            if (linkedScrollbar != null)
                linkedScrollbar.StepForward();
            else
                Value = Value + WheelStep;
        }
    }

    void HandleScrollbarMoved(plkUIScrollbar bar)
    {
        Value = bar.value;
        isMoving = false;
        if (isPressed)
            HandleSurfaceReleased();
    }

    void HandleViewportReshaped(Vector3 dMin, Vector3 dMax)
    {
        ViewportSize = viewportSize + Along(dMax - dMin);
    }

    void HandleContentRegionChanged()
    {
        if (contentRegion != null)
            ContentSize = Along(contentRegion.ArrangedSize);
    }

    public float MeasureContentSize()
    {
        Vector3 big = new Vector3(float.MaxValue, float.MaxValue, float.MaxValue);
        Vector3[] bounds = { big, -big };
        if (contentRoot != null)
            GrowBoundsFromMeshes(contentRoot.transform.worldToLocalMatrix, bounds, contentRoot.transform);
        if (bounds[0] == big || bounds[1] == -big)
        {
            Debug.LogError("The scroll area " + name + " found no mesh under its content to measure");
            return viewportSize * 0.9f;
        }
        bounds[0] = Vector3.Min(bounds[0], Vector3.Zero);
        bounds[1] = Vector3.Max(bounds[1], Vector3.Zero);
        return Along(bounds[1] - bounds[0]);
    }

    static void GrowBoundsFromMeshes(Matrix4x4 toContent, Vector3[] bounds, Transform node)
    {
        MeshFilter filter = node.GetComponent<MeshFilter>();
        if (filter != null && filter.sharedMesh != null)
        {
            Bounds box = filter.sharedMesh.bounds;
            Matrix4x4 m = Matrix4x4.Multiply(toContent, node.localToWorldMatrix);
            for (int i = 0; i < 8; i++)
            {
                Vector3 p = m.MultiplyPoint(box.center + Vector3.Scale(box.extents, CornerSigns[i]));
                bounds[0] = Vector3.Min(bounds[0], p);
                bounds[1] = Vector3.Max(bounds[1], p);
            }
        }
        if (!node.gameObject.activeSelf)
            return;
        for (int i = 0; i < node.childCount; i++)
            GrowBoundsFromMeshes(toContent, bounds, node.GetChild(i));
    }
}
