namespace VornaEngine
{
// Groups and scroll views: a group moves and clips the controls between its begin and end; a
// scroll view shows a larger view rectangle through its own, with scrollbars and the wheel.
public partial class GUI
{
    // The wheel scrolls this many pixels per unit of delta.
    const float kScrollWheelPixels = 20f;

    static readonly ObjectStack s_ScrollViewStates = new ObjectStack();

    public static void BeginGroup(Rect position)
    {
        BeginGroup(position, GUIContent.none, GUIStyle.none);
    }

    public static void BeginGroup(Rect position, string text)
    {
        BeginGroup(position, GUIContent.Temp(text), GUIStyle.none);
    }

    public static void BeginGroup(Rect position, Texture image)
    {
        BeginGroup(position, GUIContent.Temp(image), GUIStyle.none);
    }

    public static void BeginGroup(Rect position, GUIContent content)
    {
        BeginGroup(position, content, GUIStyle.none);
    }

    public static void BeginGroup(Rect position, GUIStyle style)
    {
        BeginGroup(position, GUIContent.none, style);
    }

    public static void BeginGroup(Rect position, string text, GUIStyle style)
    {
        BeginGroup(position, GUIContent.Temp(text), style);
    }

    public static void BeginGroup(Rect position, Texture image, GUIStyle style)
    {
        BeginGroup(position, GUIContent.Temp(image), style);
    }

    public static void BeginGroup(Rect position, GUIContent content, GUIStyle style)
    {
        GUIUtility.CheckOnGUI();
        int id = GUIUtility.GetControlID(s_BeginGroupHash, FocusType.Passive);
        if (!ReferenceEquals(content, GUIContent.none) || !ReferenceEquals(style, GUIStyle.none))
        {
            Event evt = Event.current;
            if (evt.type == EventType.Repaint)
                style.Draw(position, content, id);
            else if (position.Contains(evt.mousePosition))
                GUIUtility.mouseUsed = true;
        }
        GUIClip.Push(position, Vector2.Zero, Vector2.Zero, false);
    }

    public static void EndGroup()
    {
        GUIClip.Pop();
    }

    public static Vector2 BeginScrollView(Rect position, Vector2 scrollPosition, Rect viewRect)
    {
        return BeginScrollView(position, scrollPosition, viewRect, false, false,
                               SkinStyle(s => s.horizontalScrollbar), SkinStyle(s => s.verticalScrollbar),
                               SkinStyle(s => s.scrollView));
    }

    public static Vector2 BeginScrollView(Rect position, Vector2 scrollPosition, Rect viewRect,
                                          bool alwaysShowHorizontal, bool alwaysShowVertical)
    {
        return BeginScrollView(position, scrollPosition, viewRect, alwaysShowHorizontal, alwaysShowVertical,
                               SkinStyle(s => s.horizontalScrollbar), SkinStyle(s => s.verticalScrollbar),
                               SkinStyle(s => s.scrollView));
    }

    public static Vector2 BeginScrollView(Rect position, Vector2 scrollPosition, Rect viewRect,
                                          GUIStyle horizontalScrollbar, GUIStyle verticalScrollbar)
    {
        return BeginScrollView(position, scrollPosition, viewRect, false, false, horizontalScrollbar,
                               verticalScrollbar, SkinStyle(s => s.scrollView));
    }

    // This form draws no background.
    public static Vector2 BeginScrollView(Rect position, Vector2 scrollPosition, Rect viewRect,
                                          bool alwaysShowHorizontal, bool alwaysShowVertical,
                                          GUIStyle horizontalScrollbar, GUIStyle verticalScrollbar)
    {
        return BeginScrollView(position, scrollPosition, viewRect, alwaysShowHorizontal, alwaysShowVertical,
                               horizontalScrollbar, verticalScrollbar, null);
    }

    public static Vector2 BeginScrollView(Rect position, Vector2 scrollPosition, Rect viewRect,
                                          bool alwaysShowHorizontal, bool alwaysShowVertical,
                                          GUIStyle horizontalScrollbar, GUIStyle verticalScrollbar,
                                          GUIStyle background)
    {
        GUIUtility.CheckOnGUI();
        int id = GUIUtility.GetControlID(s_ScrollviewHash, FocusType.Passive);
        ScrollViewRecord state = (ScrollViewRecord)GUIUtility.GetStateObject(typeof(ScrollViewRecord), id);
        if (state.apply)
        {
            scrollPosition = state.scrollPosition;
            state.apply = false;
        }
        state.position = position;
        state.scrollPosition = scrollPosition;
        state.viewRect = viewRect;
        state.visibleRect = new Rect(viewRect.x, viewRect.y, position.width, position.height);
        s_ScrollViewStates.Push(state);

        Rect clip = position;
        Event evt = Event.current;
        if (evt.type == EventType.Layout)
        {
            // The scrollbars' IDs, so that later events find the same ones.
            GUIUtility.GetControlID(s_SliderHash, FocusType.Passive);
            GUIUtility.GetControlID(s_RepeatButtonHash, FocusType.Passive);
            GUIUtility.GetControlID(s_RepeatButtonHash, FocusType.Passive);
            GUIUtility.GetControlID(s_SliderHash, FocusType.Passive);
            GUIUtility.GetControlID(s_RepeatButtonHash, FocusType.Passive);
            GUIUtility.GetControlID(s_RepeatButtonHash, FocusType.Passive);
        }
        else if (evt.type != EventType.Used)
        {
            bool needsHorizontal = alwaysShowHorizontal;
            bool needsVertical = alwaysShowVertical;
            if (needsHorizontal || viewRect.width > clip.width)
            {
                float barHeight = horizontalScrollbar.fixedHeight + horizontalScrollbar.margin.top;
                state.visibleRect.height = position.height - barHeight;
                clip.height -= barHeight;
                needsHorizontal = true;
            }
            if (needsVertical || viewRect.height > clip.height)
            {
                float barWidth = verticalScrollbar.fixedWidth + verticalScrollbar.margin.left;
                state.visibleRect.width = position.width - barWidth;
                clip.width -= barWidth;
                needsVertical = true;
                if (!needsHorizontal && viewRect.width > clip.width)
                {
                    float barHeight = horizontalScrollbar.fixedHeight + horizontalScrollbar.margin.top;
                    state.visibleRect.height = position.height - barHeight;
                    clip.height -= barHeight;
                    needsHorizontal = true;
                }
            }
            if (evt.type == EventType.Repaint && background != null &&
                !ReferenceEquals(background, GUIStyle.none))
                background.Draw(position, position.Contains(evt.mousePosition), false,
                                needsHorizontal && needsVertical, false);

            if (needsHorizontal && !ReferenceEquals(horizontalScrollbar, GUIStyle.none))
            {
                scrollPosition.x = HorizontalScrollbar(
                    new Rect(position.x, position.y + position.height - horizontalScrollbar.fixedHeight,
                             clip.width, horizontalScrollbar.fixedHeight),
                    scrollPosition.x, clip.width, 0f, viewRect.width, horizontalScrollbar);
            }
            else
            {
                SkipScrollbarIDs();
                scrollPosition.x =
                    !ReferenceEquals(horizontalScrollbar, GUIStyle.none)
                        ? 0f
                        : Mathf.Clamp(scrollPosition.x, 0f, Mathf.Max(viewRect.width - position.width, 0f));
            }
            if (needsVertical && !ReferenceEquals(verticalScrollbar, GUIStyle.none))
            {
                scrollPosition.y =
                    VerticalScrollbar(new Rect(clip.x + clip.width + verticalScrollbar.margin.left, clip.y,
                                               verticalScrollbar.fixedWidth, clip.height),
                                      scrollPosition.y, clip.height, 0f, viewRect.height, verticalScrollbar);
            }
            else
            {
                SkipScrollbarIDs();
                scrollPosition.y =
                    !ReferenceEquals(verticalScrollbar, GUIStyle.none)
                        ? 0f
                        : Mathf.Clamp(scrollPosition.y, 0f, Mathf.Max(viewRect.height - position.height, 0f));
            }
        }
        GUIClip.Push(clip,
                     new Vector2(Mathf.Round(-scrollPosition.x - viewRect.x),
                                 Mathf.Round(-scrollPosition.y - viewRect.y)),
                     Vector2.Zero, false);
        return scrollPosition;
    }

    // A scrollbar not shown still takes its IDs, so that the controls after it keep theirs.
    static void SkipScrollbarIDs()
    {
        GUIUtility.GetControlID(s_SliderHash, FocusType.Passive);
        GUIUtility.GetControlID(s_RepeatButtonHash, FocusType.Passive);
        GUIUtility.GetControlID(s_RepeatButtonHash, FocusType.Passive);
    }

    public static void EndScrollView()
    {
        EndScrollView(true);
    }

    public static void EndScrollView(bool handleScrollWheel)
    {
        ScrollViewRecord state = (ScrollViewRecord)s_ScrollViewStates.Peek();
        GUIUtility.CheckOnGUI();
        GUIClip.Pop();
        s_ScrollViewStates.Pop();
        Event evt = Event.current;
        if (handleScrollWheel && evt.type == EventType.ScrollWheel &&
            state.position.Contains(evt.mousePosition))
        {
            state.scrollPosition.x = Mathf.Clamp(state.scrollPosition.x + evt.delta.x * kScrollWheelPixels,
                                                 0f, state.viewRect.width - state.visibleRect.width);
            state.scrollPosition.y = Mathf.Clamp(state.scrollPosition.y + evt.delta.y * kScrollWheelPixels,
                                                 0f, state.viewRect.height - state.visibleRect.height);
            state.apply = true;
            evt.Use();
        }
    }

    internal static ScrollViewRecord TopScrollView()
    {
        return s_ScrollViewStates.Count != 0 ? (ScrollViewRecord)s_ScrollViewStates.Peek() : null;
    }

    // Scrolls the innermost open scroll view so that the rectangle (in its view) shows.
    public static void ScrollTo(Rect position)
    {
        ScrollViewRecord top = TopScrollView();
        if (top != null)
            top.ScrollTowards(position, float.PositiveInfinity);
    }

    public static bool ScrollTowards(Rect position, float maxDelta)
    {
        ScrollViewRecord top = TopScrollView();
        return top != null && top.ScrollTowards(position, maxDelta);
    }
}
}
