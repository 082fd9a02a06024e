using System;

namespace VornaEngine
{
// One slider or scrollbar thumb for one event: drags the thumb, pages by presses in the trough
// (once, then repeating while held), draws trough and thumb, and returns the new value.
internal struct SliderHandler
{
    // A thin thumb is still grabbed within this many pixels around its centre.
    const float kMinGrabExtent = 12f;
    const float kPageFraction = 0.9f;
    static readonly TimeSpan kFirstRepeat = TimeSpan.FromMilliseconds(250);
    static readonly TimeSpan kNextRepeat = TimeSpan.FromMilliseconds(30);

    readonly Rect position;
    readonly float currentValue;
    readonly float size;
    readonly float start;
    readonly float end;
    readonly GUIStyle sliderStyle;
    readonly GUIStyle thumbStyle;
    readonly bool horizontal;
    readonly int controlID;

    public SliderHandler(Rect position, float currentValue, float size, float start, float end,
                         GUIStyle sliderStyle, GUIStyle thumbStyle, bool horizontal, int controlID)
    {
        this.position = position;
        this.currentValue = currentValue;
        this.size = size;
        this.start = start;
        this.end = end;
        this.sliderStyle = sliderStyle;
        this.thumbStyle = thumbStyle;
        this.horizontal = horizontal;
        this.controlID = controlID;
    }

    public float Handle()
    {
        if (sliderStyle == null || thumbStyle == null)
            return currentValue;
        switch (CurrentEvent().GetTypeForControl(controlID))
        {
        case EventType.MouseDown:
            return OnMouseDown();
        case EventType.MouseDrag:
            return OnMouseDrag();
        case EventType.MouseUp:
            return OnMouseUp();
        case EventType.Repaint:
            return OnRepaint();
        }
        return currentValue;
    }

    float OnMouseDown()
    {
        if (!position.Contains(CurrentEvent().mousePosition) || IsEmptySlider())
            return currentValue;
        GUI.troughSide = 0;
        GUIUtility.hotControl = controlID;
        CurrentEvent().Use();
        if (ThumbSelectionRect().Contains(CurrentEvent().mousePosition))
        {
            StartDragging(ClampedCurrentValue());
            return currentValue;
        }
        GUI.changed = true;
        if (SupportsPageMovements())
        {
            GetDragState().isDragging = false;
            GUI.nextRepeatTime = GUIClock.now + kFirstRepeat;
            GUI.troughSide = CurrentTroughSide();
            return PageMovementValue();
        }
        float value = ValueForCurrentMousePosition();
        StartDragging(value);
        return Clamp(value);
    }

    float OnMouseDrag()
    {
        if (GUIUtility.hotControl != controlID)
            return currentValue;
        SliderDragState dragState = GetDragState();
        if (!dragState.isDragging)
            return currentValue;
        GUI.changed = true;
        CurrentEvent().Use();
        float pointerMoved = PointerOffset() - dragState.dragStartPos;
        return Clamp(dragState.dragStartValue + pointerMoved / PixelsPerValue());
    }

    float OnMouseUp()
    {
        if (GUIUtility.hotControl == controlID)
        {
            CurrentEvent().Use();
            GUIUtility.hotControl = 0;
        }
        return currentValue;
    }

    float OnRepaint()
    {
        sliderStyle.Draw(position, GUIContent.none, controlID);
        thumbStyle.Draw(ThumbRect(), GUIContent.none, controlID);
        if (GUIUtility.hotControl != controlID || !position.Contains(CurrentEvent().mousePosition) ||
            IsEmptySlider())
            return currentValue;
        if (ThumbRect().Contains(CurrentEvent().mousePosition))
        {
            // A held trough press that reached the thumb ends.
            if (GUI.troughSide != 0)
                GUIUtility.hotControl = 0;
            return currentValue;
        }
        GUI.InternalRepaintEditorWindow();
        DateTime now = GUIClock.now;
        if (now < GUI.nextRepeatTime)
            return currentValue;
        if (CurrentTroughSide() != GUI.troughSide)
            return currentValue;
        GUI.nextRepeatTime = now + kNextRepeat;
        if (SupportsPageMovements())
        {
            GetDragState().isDragging = false;
            GUI.changed = true;
            return PageMovementValue();
        }
        return ClampedCurrentValue();
    }

    static Event CurrentEvent()
    {
        return Event.current;
    }

    bool IsEmptySlider()
    {
        return start == end;
    }

    bool SupportsPageMovements()
    {
        return size != 0f && GUI.usePageScrollbars;
    }

    float PageMovementValue()
    {
        float sign = start > end ? -1f : 1f;
        float value = PointerOffset() > ThumbFarEdgeOffset() ? currentValue + size * sign * kPageFraction
                                                             : currentValue - size * sign * kPageFraction;
        return Clamp(value);
    }

    float PointerOffset()
    {
        Vector2 pointer = CurrentEvent().mousePosition;
        return horizontal ? pointer.x - position.x : pointer.y - position.y;
    }

    float ThumbFarEdgeOffset()
    {
        Rect thumb = ThumbRect();
        return horizontal ? thumb.x + thumb.width - position.x : thumb.y + thumb.height - position.y;
    }

    int CurrentTroughSide()
    {
        Vector2 pointer = CurrentEvent().mousePosition;
        Rect thumb = ThumbRect();
        float along = horizontal ? pointer.x : pointer.y;
        return along > (horizontal ? thumb.x : thumb.y) ? 1 : -1;
    }

    float ValueForCurrentMousePosition()
    {
        Rect thumb = ThumbRect();
        float thumbExtent = horizontal ? thumb.width : thumb.height;
        return (PointerOffset() - thumbExtent * 0.5f) / PixelsPerValue() + start - size * 0.5f;
    }

    // A thumb larger than the range puts the maximum below the minimum; the clamp tests the
    // minimum first.
    float Clamp(float value)
    {
        return Mathf.Clamp(value, MinValue(), MaxValue());
    }

    float ClampedCurrentValue()
    {
        return Clamp(currentValue);
    }

    float MinValue()
    {
        return Math.Min(start, end);
    }

    float MaxValue()
    {
        return Math.Max(start, end) - size;
    }

    float ThumbSize()
    {
        if (horizontal)
            return thumbStyle.fixedWidth != 0f ? thumbStyle.fixedWidth : thumbStyle.padding.horizontal;
        return thumbStyle.fixedHeight != 0f ? thumbStyle.fixedHeight : thumbStyle.padding.vertical;
    }

    // Negative for a reversed slider.
    float PixelsPerValue()
    {
        RectOffset padding = sliderStyle.padding;
        float extent = horizontal ? position.width - padding.horizontal : position.height - padding.vertical;
        return (extent - ThumbSize()) / (end - start);
    }

    internal Rect ThumbRect()
    {
        return horizontal ? HorizontalThumbRect() : VerticalThumbRect();
    }

    // An empty slider has no scale: its thumb rests at the trough's start.
    float ThumbScale()
    {
        return IsEmptySlider() ? 0f : PixelsPerValue();
    }

    Rect HorizontalThumbRect()
    {
        float k = ThumbScale();
        float c = ClampedCurrentValue();
        float t = ThumbSize();
        RectOffset pad = sliderStyle.padding;
        if (start < end)
            return new Rect((c - start) * k + position.x + pad.left, position.y + pad.top, size * k + t,
                            position.height - pad.vertical);
        return new Rect((c + size - start) * k + position.x + pad.left, position.y, size * -k + t,
                        position.height);
    }

    Rect VerticalThumbRect()
    {
        float k = ThumbScale();
        float c = ClampedCurrentValue();
        float t = ThumbSize();
        RectOffset pad = sliderStyle.padding;
        if (start < end)
            return new Rect(position.x + pad.left, (c - start) * k + position.y + pad.top,
                            position.width - pad.horizontal, size * k + t);
        return new Rect(position.x + pad.left, (c + size - start) * k + position.y + pad.top,
                        position.width - pad.horizontal, size * -k + t);
    }

    internal Rect ThumbSelectionRect()
    {
        Rect rect = ThumbRect();
        if (rect.width < kMinGrabExtent)
        {
            rect.x -= (kMinGrabExtent - rect.width) / 2f;
            rect.width = kMinGrabExtent;
        }
        if (rect.height < kMinGrabExtent)
        {
            rect.y -= (kMinGrabExtent - rect.height) / 2f;
            rect.height = kMinGrabExtent;
        }
        return rect;
    }

    void StartDragging(float value)
    {
        SliderDragState dragState = GetDragState();
        dragState.dragStartPos = PointerOffset();
        dragState.dragStartValue = value;
        dragState.isDragging = true;
    }

    SliderDragState GetDragState()
    {
        return (SliderDragState)GUIUtility.GetStateObject(typeof(SliderDragState), controlID);
    }
}
}
