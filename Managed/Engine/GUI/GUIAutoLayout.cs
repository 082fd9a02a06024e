namespace VornaEngine
{
// Controls without rectangles: each reserves its rectangle from the automatic layout and draws
// the matching GUI control there; the groups, screen areas, scroll views and laid-out windows
// open and close layout groups with the GUI containers over them. During Layout every control
// gets the placeholder rectangle; the following event draws at the laid-out one.
public static class GUIAutoLayout
{
    // The spacer stretches with this factor against ordinary stretching entries (1).
    const int kStretchSpacerFactor = 10000;

    static GUISkin Skin()
    {
        return GUI.skin;
    }

    static GUIStyle SkinStyleOrNone(GUIStyle style)
    {
        return style ?? GUIStyle.none;
    }

    // ---- controls ----

    public static void Label(string text, params LayoutOption[] options)
    {
        GUISkin skin = Skin();
        Label(GUIContent.Temp(text), skin ? SkinStyleOrNone(skin.label) : GUIStyle.none, options);
    }

    public static void Label(string text, GUIStyle style, params LayoutOption[] options)
    {
        Label(GUIContent.Temp(text), style, options);
    }

    public static void Label(GUIContent content, GUIStyle style, params LayoutOption[] options)
    {
        Rect position = GUILayoutUtility.ReserveRect(content, style, options);
        GUI.Label(position, content, style);
    }

    public static bool Button(string text, params LayoutOption[] options)
    {
        GUISkin skin = Skin();
        return Button(GUIContent.Temp(text), skin ? SkinStyleOrNone(skin.button) : GUIStyle.none, options);
    }

    public static bool Button(GUIContent content, GUIStyle style, params LayoutOption[] options)
    {
        Rect position = GUILayoutUtility.ReserveRect(content, style, options);
        return GUI.Button(position, content, style);
    }

    public static bool Toggle(bool value, string text, params LayoutOption[] options)
    {
        GUISkin skin = Skin();
        return Toggle(value, GUIContent.Temp(text), skin ? SkinStyleOrNone(skin.toggle) : GUIStyle.none,
                      options);
    }

    public static bool Toggle(bool value, GUIContent content, GUIStyle style, params LayoutOption[] options)
    {
        Rect position = GUILayoutUtility.ReserveRect(content, style, options);
        return GUI.Toggle(position, value, content, style);
    }

    // No length limit, multi-line.
    public static string TextField(string text, GUIStyle style, params LayoutOption[] options)
    {
        return LayoutTextEdit(text, -1, true, style, options);
    }

    // A field with the keyboard focus is measured with the text being composed appended.
    static string LayoutTextEdit(string text, int maxLength, bool multiline, GUIStyle style,
                                 LayoutOption[] options)
    {
        int id = GUIUtility.GetControlID(FocusType.Keyboard);
        GUIContent content = GUIContent.Temp(text);
        bool focused = GUIUtility.keyboardControl == id;
        if (focused)
            content = GUIContent.Temp(text + Input.compositionString);
        Rect position = GUILayoutUtility.ReserveRect(content, style, options);
        if (focused)
            content = GUIContent.Temp(text);
        GUI.DoTextField(position, id, content, multiline, maxLength, style, null, '\0');
        return content.text;
    }

    // ---- spacing ----

    static bool InColumn()
    {
        return GUILayoutUtility.activeCache.topGroup.vertical;
    }

    public static void AddLayoutEntry(float size)
    {
        GUIUtility.CheckOnGUI();
        if (InColumn())
            GUILayoutUtility.ReserveRect(0f, size, GUILayoutUtility.spacerStyle,
                                         new[] { FloatOption1(size) });
        else
            GUILayoutUtility.ReserveRect(size, 0f, GUILayoutUtility.spacerStyle,
                                         new[] { FloatOption0(size) });
    }

    public static void AddStretchEntry()
    {
        GUIUtility.CheckOnGUI();
        LayoutOptionKind kind = InColumn() ? LayoutOptionKind.StretchHeight : LayoutOptionKind.StretchWidth;
        LayoutOption option = new LayoutOption(kind, kStretchSpacerFactor);
        GUILayoutUtility.ReserveRect(0f, 0f, GUILayoutUtility.spacerStyle, new[] { option });
    }

    // ---- rows and columns ----

    public static void BeginGroupA(params LayoutOption[] options)
    {
        BeginGroupA(GUIContent.none, GUIStyle.none, options);
    }

    // A row.
    public static void BeginGroupA(GUIContent content, GUIStyle style, params LayoutOption[] options)
    {
        LayoutGroupEntry group = GUILayoutUtility.OpenGroup(style, options, typeof(LayoutGroupEntry));
        group.vertical = false;
        if (!ReferenceEquals(style, GUIStyle.none) || !ReferenceEquals(content, GUIContent.none))
            GUI.Box(group.rect, content, style);
    }

    public static void EndGroupA()
    {
        GUILayoutUtility.CloseGroup();
    }

    public static void BeginGroupB(params LayoutOption[] options)
    {
        BeginGroupB(GUIContent.none, GUIStyle.none, options);
    }

    public static void BeginGroupB(GUIStyle style, params LayoutOption[] options)
    {
        BeginGroupB(GUIContent.none, style, options);
    }

    // A column.
    public static void BeginGroupB(GUIContent content, GUIStyle style, params LayoutOption[] options)
    {
        LayoutGroupEntry group = GUILayoutUtility.OpenGroup(style, options, typeof(LayoutGroupEntry));
        group.vertical = true;
        if (!ReferenceEquals(style, GUIStyle.none))
            GUI.Box(group.rect, content, style);
    }

    public static void EndGroupB()
    {
        GUILayoutUtility.CloseGroup();
    }

    // ---- screen areas ----

    public static void BeginScreenArea(Rect screenRect)
    {
        BeginScreenArea(screenRect, GUIContent.none, GUIStyle.none);
    }

    // A layout area at a fixed screen rectangle, with a GUI group over it.
    public static void BeginScreenArea(Rect screenRect, GUIContent content, GUIStyle style)
    {
        GUIUtility.CheckOnGUI();
        LayoutGroupEntry group = GUILayoutUtility.OpenArea(style, typeof(LayoutGroupEntry));
        if (Event.current.type == EventType.Layout)
        {
            group.resetOrigin = true;
            group.minWidth = group.maxWidth = screenRect.width;
            group.minHeight = group.maxHeight = screenRect.height;
            group.rect = Rect.FromMinMax(screenRect.xMin, screenRect.yMin, group.rect.xMax, group.rect.yMax);
        }
        GUI.BeginGroup(group.rect, content, style);
    }

    public static void EndScreenArea()
    {
        GUIUtility.CheckOnGUI();
        if (Event.current.type == EventType.Used)
            return;
        GUILayoutUtility.activeCache.groupStack.Pop();
        GUILayoutUtility.activeCache.topGroup =
            (LayoutGroupEntry)GUILayoutUtility.activeCache.groupStack.Peek();
        GUI.EndGroup();
    }

    // ---- scroll views ----

    public static Vector2 BeginScrollView(Vector2 scrollPosition, params LayoutOption[] options)
    {
        GUISkin skin = Skin();
        return BeginScrollView(scrollPosition, false, false,
                               skin ? SkinStyleOrNone(skin.horizontalScrollbar) : GUIStyle.none,
                               skin ? SkinStyleOrNone(skin.verticalScrollbar) : GUIStyle.none,
                               skin ? SkinStyleOrNone(skin.scrollView) : GUIStyle.none, options);
    }

    public static Vector2 BeginScrollView(Vector2 scrollPosition, bool alwaysShowHorizontal,
                                          bool alwaysShowVertical, GUIStyle horizontalScrollbar,
                                          GUIStyle verticalScrollbar, GUIStyle background,
                                          params LayoutOption[] options)
    {
        GUIUtility.CheckOnGUI();
        ScrollGroupEntry group =
            (ScrollGroupEntry)GUILayoutUtility.OpenGroup(background, null, typeof(ScrollGroupEntry));
        if (Event.current.type == EventType.Layout)
        {
            group.resetOrigin = true;
            group.vertical = true;
            group.stretchWidth = 1;
            group.stretchHeight = 1;
            group.verticalBarStyle = verticalScrollbar;
            group.horizontalBarStyle = horizontalScrollbar;
            group.showVerticalBar = alwaysShowVertical;
            group.showHorizontalBar = alwaysShowHorizontal;
            group.ApplyLayoutOptions(options);
        }
        return GUI.BeginScrollView(
            group.rect, scrollPosition, new Rect(0f, 0f, group.clientWidth, group.clientHeight),
            alwaysShowHorizontal, alwaysShowVertical, horizontalScrollbar, verticalScrollbar, background);
    }

    public static void EndScrollView()
    {
        EndScrollViewWithFlag(true);
    }

    public static void EndScrollViewWithFlag(bool handleScrollWheel)
    {
        GUILayoutUtility.CloseGroup();
        GUI.EndScrollView(handleScrollWheel);
    }

    // ---- windows ----

    public static Rect LayoutWindow(int id, Rect screenRect, GUI.WindowFunction func, string text,
                                    params LayoutOption[] options)
    {
        GUISkin skin = Skin();
        return LayoutWindow(id, screenRect, func, GUIContent.Temp(text),
                            skin ? SkinStyleOrNone(skin.window) : GUIStyle.none, options);
    }

    // A window whose contents are laid out.
    public static Rect LayoutWindow(int id, Rect screenRect, GUI.WindowFunction func, GUIContent content,
                                    GUIStyle style, params LayoutOption[] options)
    {
        GUIUtility.CheckOnGUI();
        LayoutWindowHolder holder = new LayoutWindowHolder(func, screenRect, options, style);
        return GUI.Window(id, screenRect, holder.InvokeWindow, content, style);
    }

    // ---- options ----

    public static LayoutOption FloatOption0(float width)
    {
        return new LayoutOption(LayoutOptionKind.FixedWidth, width);
    }

    public static LayoutOption FloatOption1(float height)
    {
        return new LayoutOption(LayoutOptionKind.FixedHeight, height);
    }

    public static LayoutOption FloatOption3(float maxWidth)
    {
        return new LayoutOption(LayoutOptionKind.MaxWidth, maxWidth);
    }

    public static LayoutOption BoolOption6(bool expand)
    {
        return new LayoutOption(LayoutOptionKind.StretchWidth, expand ? 1 : 0);
    }

    public static LayoutOption BoolOption7(bool expand)
    {
        return new LayoutOption(LayoutOptionKind.StretchHeight, expand ? 1 : 0);
    }
}
}
