using System;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

namespace VornaEngine
{
// Where the image of a content goes relative to its text.
public enum ImagePosition
{
    ImageLeft = 0,
    ImageAbove = 1,
    ImageOnly = 2,
    TextOnly = 3,
}

// The arguments of Internal_DrawWithTextSelection, as the native side reads them.
[StructLayout(LayoutKind.Sequential)]
internal struct Internal_DrawWithTextSelectionArguments
{
    public IntPtr style;
    public Rect position;
    public int selectionStart;
    public int selectionEnd;
    public Color cursorColor;
    public Color selectionColor;
    public int hover;
    public int active;
    public int on;
    public int keyboardFocus;
    public int asComposition;
}

// The arguments of Internal_Draw, as the native side reads them.
[StructLayout(LayoutKind.Sequential)]
internal struct Internal_DrawArguments
{
    public IntPtr style;
    public Rect position;
    public int hover;
    public int active;
    public int on;
    public int keyboardFocus;
}

// How a control looks and measures: the scripting face of a native style record, which this object
// owns. The wrappers of its states and offsets are made once, on first request, and point into
// the record; they keep this style alive.
public sealed class GUIStyle
{
    internal IntPtr m_Ptr;
    readonly GUIStyleState[] m_States = new GUIStyleState[8];
    readonly RectOffset[] m_Offsets = new RectOffset[4];

    static GUIStyle s_None;

    public GUIStyle()
    {
        Init();
        RegisterObjectForAssetGarbageCollection();
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    extern void RegisterObjectForAssetGarbageCollection();

    public GUIStyle(GUIStyle other)
    {
        InitCopy(other);
    }

    ~GUIStyle()
    {
        Cleanup();
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    extern void Init();

    [MethodImpl(MethodImplOptions.InternalCall)]
    extern void InitCopy(GUIStyle other);

    [MethodImpl(MethodImplOptions.InternalCall)]
    extern void Cleanup();

    // The shared empty style.
    public static GUIStyle none
    {
        get {
            if (s_None == null)
                s_None = new GUIStyle();
            return s_None;
        }
    }

    // A style of the current skin by name, ignoring case; the skin's error style when there is no
    // skin or no such style.
    public static GUIStyle FromName(string name)
    {
        GUISkin skin = GUISkin.current;
        if (skin == null)
        {
            Debug.LogError("There is no GUISkin in use: a style cannot be looked up by name outside OnGUI.");
            return GUISkin.error;
        }
        return skin.GetStyle(name);
    }

    public static implicit operator GUIStyle(string str)
    {
        return FromName(str);
    }

    public override string ToString()
    {
        return FormatHelper.Format("GUIStyle '{0}'", name);
    }

    public extern string name
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    GUIStyleState State(int index)
    {
        if (m_States[index] == null)
            m_States[index] = new GUIStyleState(this, GetStyleStatePtr(index));
        return m_States[index];
    }

    RectOffset Offset(int index)
    {
        if (m_Offsets[index] == null)
            m_Offsets[index] = new RectOffset(this, GetRectOffsetPtr(index));
        return m_Offsets[index];
    }

    void AssignOffset(int index, RectOffset value)
    {
        AssignRectOffset(index, value.m_Ptr);
    }

    public GUIStyleState normal
    {
        get {
            return State(0);
        }
    }

    public GUIStyleState hover
    {
        get {
            return State(1);
        }
    }

    public GUIStyleState active
    {
        get {
            return State(2);
        }
    }

    public GUIStyleState onNormal
    {
        get {
            return State(4);
        }
    }

    public GUIStyleState onHover
    {
        get {
            return State(5);
        }
    }

    public GUIStyleState onActive
    {
        get {
            return State(6);
        }
    }

    public GUIStyleState focused
    {
        get {
            return State(3);
        }
    }

    public GUIStyleState onFocused
    {
        get {
            return State(7);
        }
    }

    public RectOffset border
    {
        get {
            return Offset(0);
        }
        set {
            AssignOffset(0, value);
        }
    }

    public RectOffset margin
    {
        get {
            return Offset(1);
        }
        set {
            AssignOffset(1, value);
        }
    }

    public RectOffset padding
    {
        get {
            return Offset(2);
        }
        set {
            AssignOffset(2, value);
        }
    }

    public RectOffset overflow
    {
        get {
            return Offset(3);
        }
        set {
            AssignOffset(3, value);
        }
    }

    [MethodImpl(MethodImplOptions.InternalCall)] extern IntPtr GetStyleStatePtr(int idx);

    [MethodImpl(MethodImplOptions.InternalCall)]
    extern IntPtr GetRectOffsetPtr(int idx);

    [MethodImpl(MethodImplOptions.InternalCall)]
    extern void AssignRectOffset(int idx, IntPtr srcRectOffset);

    public extern ImagePosition imagePosition
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    public extern TextAnchor alignment
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    public extern bool wordWrap
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    public Vector2 contentOffset
    {
        get {
            Vector2 value;
            INTERNAL_get_contentOffset(out value);
            return value;
        }
        set {
            INTERNAL_set_contentOffset(ref value);
        }
    }

    [MethodImpl(MethodImplOptions.InternalCall)] extern void INTERNAL_get_contentOffset(out Vector2 value);

    [MethodImpl(MethodImplOptions.InternalCall)]
    extern void INTERNAL_set_contentOffset(ref Vector2 value);

    internal Vector2 Internal_clipOffset
    {
        set {
            INTERNAL_set_Internal_clipOffset(ref value);
        }
    }

    [MethodImpl(MethodImplOptions.InternalCall)] extern void
    INTERNAL_set_Internal_clipOffset(ref Vector2 value);

    public extern float fixedWidth
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    public extern float fixedHeight
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    public extern bool stretchWidth
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    public extern bool stretchHeight
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    public extern int fontSize
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    public extern FontStyle fontStyle
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    public extern bool richText
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    public extern Font font
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    public float lineHeight
    {
        get {
            return Mathf.Round(Internal_GetLineHeight(m_Ptr));
        }
    }

    [MethodImpl(MethodImplOptions.InternalCall)] static extern float Internal_GetLineHeight(IntPtr target);

    // ---- drawing ----

    static void DrawWithStates(IntPtr target, Rect position, GUIContent content, bool isHover, bool isActive,
                               bool on, bool hasKeyboardFocus)
    {
        Internal_DrawArguments arguments = new Internal_DrawArguments();
        arguments.style = target;
        arguments.position = position;
        arguments.hover = isHover ? 1 : 0;
        arguments.active = isActive ? 1 : 0;
        arguments.on = on ? 1 : 0;
        arguments.keyboardFocus = hasKeyboardFocus ? 1 : 0;
        Internal_Draw(content, ref arguments);
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern void Internal_Draw(GUIContent content, ref Internal_DrawArguments arguments);

    public void Draw(Rect position, bool isHover, bool isActive, bool on, bool hasKeyboardFocus)
    {
        DrawWithStates(m_Ptr, position, GUIContent.none, isHover, isActive, on, hasKeyboardFocus);
    }

    public void Draw(Rect position, string text, bool isHover, bool isActive, bool on, bool hasKeyboardFocus)
    {
        DrawWithStates(m_Ptr, position, GUIContent.Temp(text), isHover, isActive, on, hasKeyboardFocus);
    }

    public void Draw(Rect position, GUIContent content, bool isHover, bool isActive, bool on,
                     bool hasKeyboardFocus)
    {
        DrawWithStates(m_Ptr, position, content, isHover, isActive, on, hasKeyboardFocus);
    }

    public void Draw(Rect position, GUIContent content, int controlID)
    {
        Draw(position, content, controlID, false);
    }

    public void Draw(Rect position, GUIContent content, int controlID, bool on)
    {
        if (content == null)
        {
            Debug.LogError("A GUIStyle cannot be drawn with a null GUIContent: use GUIContent.none.");
            return;
        }
        Internal_Draw2(m_Ptr, position, content, controlID, on);
    }

    static void Internal_Draw2(IntPtr style, Rect position, GUIContent content, int controlID, bool on)
    {
        INTERNAL_CALL_Internal_Draw2(style, ref position, content, controlID, on);
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern void INTERNAL_CALL_Internal_Draw2(IntPtr style, ref Rect position, GUIContent content,
                                                    int controlID, bool on);

    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern float Internal_GetCursorFlashOffset();

    static GUISettings s_DefaultSettings;

    // The current skin's settings; the defaults while no skin is current.
    static GUISettings CurrentSettings()
    {
        GUISkin current = GUI.skin;
        if (current)
            return current.settings;
        return s_DefaultSettings ?? (s_DefaultSettings = new GUISettings());
    }

    // Transparent during the second half of each flash period, so the cursor blinks.
    internal static Color CursorColor()
    {
        GUISettings settings = CurrentSettings();
        float period = settings.cursorFlashSpeed;
        double elapsed = (double)Time.realtimeSinceStartup - (double)Internal_GetCursorFlashOffset();
        float phase = (float)((elapsed % (double)period) / (double)period);
        if (period == 0f || phase < 0.5f)
            return settings.cursorColor;
        return new Color(0f, 0f, 0f, 0f);
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    internal static extern void SetDefaultFont(Font font);

    // ---- text fields ----

    public void DrawCursor(Rect position, GUIContent content, int controlID, int character)
    {
        Event evt = Event.current;
        if (evt == null || evt.type != EventType.Repaint)
            return;
        Internal_DrawCursor(m_Ptr, position, content, character, CursorColor());
    }

    static void Internal_DrawCursor(IntPtr target, Rect position, GUIContent content, int pos,
                                    Color cursorColor)
    {
        INTERNAL_CALL_Internal_DrawCursor(target, ref position, content, pos, ref cursorColor);
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern void INTERNAL_CALL_Internal_DrawCursor(IntPtr target, ref Rect position, GUIContent content,
                                                         int pos, ref Color cursorColor);

    public void DrawWithTextSelection(Rect position, GUIContent content, int controlID,
                                      int firstSelectedCharacter, int lastSelectedCharacter)
    {
        DrawWithTextSelection(position, content, controlID, firstSelectedCharacter, lastSelectedCharacter,
                              false);
    }

    public void DrawWithTextSelection(Rect position, GUIContent content, int controlID,
                                      int firstSelectedCharacter, int lastSelectedCharacter,
                                      bool drawSelectionAsComposition)
    {
        Internal_DrawWithTextSelectionArguments arguments = new Internal_DrawWithTextSelectionArguments();
        arguments.style = m_Ptr;
        arguments.position = position;
        arguments.selectionStart = firstSelectedCharacter;
        arguments.selectionEnd = lastSelectedCharacter;
        arguments.cursorColor = CursorColor();
        arguments.selectionColor = CurrentSettings().selectionColor;
        Event evt = Event.current;
        arguments.hover = evt != null && position.Contains(evt.mousePosition) ? 1 : 0;
        arguments.active = controlID == GUIUtility.hotControl ? 1 : 0;
        arguments.on = 0;
        arguments.keyboardFocus = controlID == GUIUtility.keyboardControl ? 1 : 0;
        arguments.asComposition = drawSelectionAsComposition ? 1 : 0;
        Internal_DrawWithTextSelection(content, ref arguments);
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern void Internal_DrawWithTextSelection(GUIContent content,
                                                      ref Internal_DrawWithTextSelectionArguments arguments);

    // Where the cursor at the string index goes, in the coordinates of the position.
    public Vector2 GetCursorPixelPosition(Rect position, GUIContent content, int cursorStringIndex)
    {
        return Internal_GetCursorPixelPosition(m_Ptr, position, content, cursorStringIndex);
    }

    static Vector2 Internal_GetCursorPixelPosition(IntPtr target, Rect position, GUIContent content,
                                                   int cursorStringIndex)
    {
        Vector2 point = Vector2.Zero;
        INTERNAL_CALL_Internal_GetCursorPixelPosition(target, ref position, content, cursorStringIndex,
                                                      out point);
        return point;
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern void INTERNAL_CALL_Internal_GetCursorPixelPosition(IntPtr target, ref Rect position,
                                                                     GUIContent content,
                                                                     int cursorStringIndex,
                                                                     out Vector2 point);

    // The string index nearest to the point.
    public int GetCursorStringIndex(Rect position, GUIContent content, Vector2 cursorPixelPosition)
    {
        return Internal_GetCursorStringIndex(m_Ptr, position, content, cursorPixelPosition);
    }

    static int Internal_GetCursorStringIndex(IntPtr target, Rect position, GUIContent content,
                                             Vector2 cursorPixelPosition)
    {
        return INTERNAL_CALL_Internal_GetCursorStringIndex(target, ref position, content,
                                                           ref cursorPixelPosition);
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern int INTERNAL_CALL_Internal_GetCursorStringIndex(IntPtr target, ref Rect position,
                                                                  GUIContent content,
                                                                  ref Vector2 cursorPixelPosition);

    // ---- measuring ----

    public Vector2 CalcSize(GUIContent content)
    {
        Vector2 size;
        Internal_CalcSize(m_Ptr, content, out size);
        return size;
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern void Internal_CalcSize(IntPtr target, GUIContent content, out Vector2 size);

    public float CalcHeight(GUIContent content, float width)
    {
        return Internal_CalcHeight(m_Ptr, content, width);
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern float Internal_CalcHeight(IntPtr target, GUIContent content, float width);

    public void CalcMinMaxWidth(GUIContent content, out float minWidth, out float maxWidth)
    {
        Internal_CalcMinMaxWidth(m_Ptr, content, out minWidth, out maxWidth);
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern void Internal_CalcMinMaxWidth(IntPtr target, GUIContent content, out float minWidth,
                                                out float maxWidth);

    static IntPtr s_MeasureEpoch;

    // The engine's count that moves whenever a size measured before may no longer hold (a
    // measured field of any style set, a font loaded, rebuilt or destroyed, the default font
    // set). Read in place: the layout compares it for every control, and a call would cost as
    // much as the measure it spares.
    internal static int measureEpoch
    {
        get {
            if (s_MeasureEpoch == IntPtr.Zero)
                s_MeasureEpoch = Internal_GetMeasureEpochAddress();
            return Marshal.ReadInt32(s_MeasureEpoch);
        }
    }

    [MethodImpl(MethodImplOptions.InternalCall)] static extern IntPtr Internal_GetMeasureEpochAddress();

    // Wrapped text without a fixed height grows with the width it gets.
    internal bool HeightDependsOnWidth()
    {
        return fixedHeight == 0f && wordWrap && imagePosition != ImagePosition.ImageOnly;
    }
}
}
