using System.Runtime.CompilerServices;

namespace VornaEngine
{
// Windows: movable panels whose contents a script draws in a window function. The native GUI
// keeps them between events, orders them, routes input to them and calls CallWindowDelegate.
public partial class GUI
{
    public delegate void WindowFunction(int id);

    public static Rect Window(int id, Rect clientRect, WindowFunction func, string text)
    {
        return DoWindow(id, clientRect, func, GUIContent.Temp(text), SkinStyle(s => s.window), skin, true);
    }

    public static Rect Window(int id, Rect clientRect, WindowFunction func, Texture image)
    {
        return DoWindow(id, clientRect, func, GUIContent.Temp(image), SkinStyle(s => s.window), skin, true);
    }

    public static Rect Window(int id, Rect clientRect, WindowFunction func, GUIContent content)
    {
        return DoWindow(id, clientRect, func, content, SkinStyle(s => s.window), skin, true);
    }

    public static Rect Window(int id, Rect clientRect, WindowFunction func, string text, GUIStyle style)
    {
        return DoWindow(id, clientRect, func, GUIContent.Temp(text), style, skin, true);
    }

    public static Rect Window(int id, Rect clientRect, WindowFunction func, Texture image, GUIStyle style)
    {
        return DoWindow(id, clientRect, func, GUIContent.Temp(image), style, skin, true);
    }

    public static Rect Window(int id, Rect clientRect, WindowFunction func, GUIContent title, GUIStyle style)
    {
        return DoWindow(id, clientRect, func, title, style, skin, true);
    }

    public static Rect ModalWindow(int id, Rect clientRect, WindowFunction func, string text)
    {
        return DoModalWindow(id, clientRect, func, GUIContent.Temp(text), SkinStyle(s => s.window), skin);
    }

    public static Rect ModalWindow(int id, Rect clientRect, WindowFunction func, Texture image)
    {
        return DoModalWindow(id, clientRect, func, GUIContent.Temp(image), SkinStyle(s => s.window), skin);
    }

    public static Rect ModalWindow(int id, Rect clientRect, WindowFunction func, GUIContent content)
    {
        return DoModalWindow(id, clientRect, func, content, SkinStyle(s => s.window), skin);
    }

    public static Rect ModalWindow(int id, Rect clientRect, WindowFunction func, string text, GUIStyle style)
    {
        return DoModalWindow(id, clientRect, func, GUIContent.Temp(text), style, skin);
    }

    public static Rect ModalWindow(int id, Rect clientRect, WindowFunction func, Texture image,
                                   GUIStyle style)
    {
        return DoModalWindow(id, clientRect, func, GUIContent.Temp(image), style, skin);
    }

    public static Rect ModalWindow(int id, Rect clientRect, WindowFunction func, GUIContent content,
                                   GUIStyle style)
    {
        return DoModalWindow(id, clientRect, func, content, style, skin);
    }

    internal static Rect DoWindow(int id, Rect clientRect, WindowFunction func, GUIContent title,
                                  GUIStyle style, GUISkin skin, bool forceRectOnLayout)
    {
        GUIUtility.CheckOnGUI();
        Rect result;
        INTERNAL_CALL_DoWindow(id, ref clientRect, func, title, style, skin, forceRectOnLayout, out result);
        return result;
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern void INTERNAL_CALL_DoWindow(int id, ref Rect clientRect, WindowFunction func,
                                              GUIContent title, GUIStyle style, GUISkin skin,
                                              bool forceRectOnLayout, out Rect result);

    static Rect DoModalWindow(int id, Rect clientRect, WindowFunction func, GUIContent content,
                              GUIStyle style, GUISkin skin)
    {
        GUIUtility.CheckOnGUI();
        Rect result;
        INTERNAL_CALL_DoModalWindow(id, ref clientRect, func, content, style, skin, out result);
        return result;
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern void INTERNAL_CALL_DoModalWindow(int id, ref Rect clientRect, WindowFunction func,
                                                   GUIContent content, GUIStyle style, GUISkin skin,
                                                   out Rect result);

    // Outside a window function this only logs.
    public static void DragWindow(Rect position)
    {
        INTERNAL_CALL_DragWindow(ref position);
    }

    public static void DragWindow()
    {
        DragWindow(new Rect(0f, 0f, 10000f, 10000f));
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern void INTERNAL_CALL_DragWindow(ref Rect position);

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void BringWindowToFront(int windowID);

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void BringWindowToBack(int windowID);

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void FocusWindow(int windowID);

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void UnfocusWindow();

    // Runs the windows declared so far from inside a script's OnGUI; the script's layout state and
    // matrix are kept around them.
    public static void BeginWindows()
    {
        GUILayoutUtility.LayoutCache active = GUILayoutUtility.activeCache;
        LayoutGroupEntry topGroup = active.topGroup;
        ObjectStack groupStack = active.groupStack;
        LayoutGroupEntry areaGroup = active.areaGroup;
        Matrix4x4 kept = matrix;
        Internal_BeginWindows();
        matrix = kept;
        active.topGroup = topGroup;
        active.groupStack = groupStack;
        active.areaGroup = areaGroup;
    }

    public static void EndWindows()
    {
        GUILayoutUtility.LayoutCache active = GUILayoutUtility.activeCache;
        LayoutGroupEntry topGroup = active.topGroup;
        ObjectStack groupStack = active.groupStack;
        LayoutGroupEntry areaGroup = active.areaGroup;
        Internal_EndWindows();
        active.topGroup = topGroup;
        active.groupStack = groupStack;
        active.areaGroup = areaGroup;
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern void Internal_BeginWindows();

    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern void Internal_EndWindows();

    // The native window pass runs a window's function through this, with the window's own layout
    // tree and skin; a forced window is laid out at exactly its rectangle's size.
    internal static void CallWindowDelegate(WindowFunction func, int id, GUISkin windowSkin, int forceRect,
                                            float width, float height, GUIStyle style)
    {
        GUILayoutUtility.SelectCache(id, true);
        GUISkin kept = skin;
        if (Event.current.type == EventType.Layout)
        {
            LayoutOption[] options = null;
            if (forceRect != 0)
                options = new LayoutOption[] { new LayoutOption(LayoutOptionKind.FixedWidth, width),
                                               new LayoutOption(LayoutOptionKind.FixedHeight, height) };
            GUILayoutUtility.BeginWindowPass(id, style, options);
        }
        skin = windowSkin;
        func(id);
        if (Event.current.type == EventType.Layout)
            GUILayoutUtility.LayoutAll();
        skin = kept;
    }
}
}
