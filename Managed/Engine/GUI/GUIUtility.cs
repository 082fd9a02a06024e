using System;
using System.Runtime.CompilerServices;

namespace VornaEngine
{
// The service under every immediate-mode control: control IDs, the hot and keyboard controls,
// per-control state objects, the check that a GUI call runs inside a GUI pass, the skins, point
// conversions between GUI and screen space, and the pass entry and exit the native GUI invokes
// around each OnGUI.
public class GUIUtility
{
    internal static int s_SkinMode;
    internal static int s_OriginalID;

    internal const string NotInOnGUI = "You can only call GUI functions from inside OnGUI.";

    public static int GetControlID(FocusType focus)
    {
        return GetControlID(0, focus);
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern int GetControlID(int hint, FocusType focus);

    public static int GetControlID(GUIContent contents, FocusType focus)
    {
        return GetControlID(contents.hash, focus);
    }

    public static int GetControlID(FocusType focus, Rect position)
    {
        return Internal_GetNextControlID2(0, focus, position);
    }

    public static int GetControlID(int hint, FocusType focus, Rect position)
    {
        return Internal_GetNextControlID2(hint, focus, position);
    }

    public static int GetControlID(GUIContent contents, FocusType focus, Rect position)
    {
        return Internal_GetNextControlID2(contents.hash, focus, position);
    }

    static int Internal_GetNextControlID2(int hint, FocusType focusType, Rect rect)
    {
        return INTERNAL_CALL_Internal_GetNextControlID2(hint, focusType, ref rect);
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern int INTERNAL_CALL_Internal_GetNextControlID2(int hint, FocusType focusType, ref Rect rect);

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern int GetPermanentControlID();

    public static int hotControl
    {
        get {
            return Internal_GetHotControl();
        }
        set {
            Internal_SetHotControl(value);
        }
    }

    [MethodImpl(MethodImplOptions.InternalCall)] static extern int Internal_GetHotControl();

    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern void Internal_SetHotControl(int value);

    public static extern int keyboardControl
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    public static object GetStateObject(Type t, int controlID)
    {
        return GUIControlStateCache.FetchOrCreate(t, controlID);
    }

    public static object QueryStateObject(Type t, int controlID)
    {
        return GUIControlStateCache.Query(t, controlID);
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    internal static extern void UpdateUndoName();

    [MethodImpl(MethodImplOptions.InternalCall)]
    internal static extern void SetDidGUIWindowsEatLastEvent(bool value);

    public static extern string systemCopyBuffer
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    internal static GUISkin GetDefaultSkin()
    {
        return Internal_GetDefaultSkin(s_SkinMode);
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern GUISkin Internal_GetDefaultSkin(int skinMode);

    internal static GUISkin GetBuiltinSkin(int skin)
    {
        return Internal_GetBuiltinSkin(skin) as GUISkin;
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern Object Internal_GetBuiltinSkin(int skin);

    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern void Internal_ExitGUI();

    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern int Internal_GetGUIDepth();

    internal static extern bool mouseUsed
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    public static extern bool hasModalWindow
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }

    internal static extern bool textFieldInput
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    // Every GUI control, the skin accessors and the layout entry points call this first.
    internal static void CheckOnGUI()
    {
        if (Internal_GetGUIDepth() <= 0)
            throw new ArgumentException(NotInOnGUI);
    }

    public static Vector2 GUIToScreenPoint(Vector2 guiPoint)
    {
        return GUIClip.Unclip(guiPoint);
    }

    internal static Rect GUIToScreenRect(Rect guiRect)
    {
        Vector2 position = GUIToScreenPoint(new Vector2(guiRect.x, guiRect.y));
        guiRect.x = position.x;
        guiRect.y = position.y;
        return guiRect;
    }

    public static Vector2 ScreenToGUIPoint(Vector2 screenPoint)
    {
        return GUIClip.Clip(screenPoint);
    }

    public static Rect ScreenToGUIRect(Rect screenRect)
    {
        Vector2 position = ScreenToGUIPoint(new Vector2(screenRect.x, screenRect.y));
        screenRect.x = position.x;
        screenRect.y = position.y;
        return screenRect;
    }

    // Leaves the current OnGUI at once; the pass ends as if OnGUI had returned, without its
    // layout.
    public static void ExitGUI()
    {
        throw new ExitGUIException();
    }

    // Pass entry: the native GUI calls it just before a script's OnGUI.
    internal static void BeginGUI(int skinMode, int instanceID, int useGUILayout)
    {
        s_SkinMode = skinMode;
        s_OriginalID = instanceID;
        GUI.skin = null;
        if (useGUILayout != 0)
        {
            GUILayoutUtility.SelectCache(instanceID, false);
            GUILayoutUtility.BeginPass(instanceID);
        }
        GUI.changed = false;
    }

    // Pass exit after OnGUI returned: layout type 1 lays out all of the script's layout tree,
    // 2 the full-screen area alone.
    internal static void EndGUI(int layoutType)
    {
        try
        {
            if (Event.current != null && Event.current.type == EventType.Layout)
            {
                if (layoutType == 1)
                    GUILayoutUtility.LayoutAll();
                else if (layoutType == 2)
                    GUILayoutUtility.LayoutFullScreen();
            }
            GUILayoutUtility.SelectCache(s_OriginalID, false);
            GUIContent.ClearSharedContents();
        }
        finally
        {
            GUIControlStateCache.EndPass();
            Internal_ExitGUI();
        }
    }

    // After OnGUI threw: true (nothing to log) for ExitGUI's exception, also wrapped.
    internal static bool EndGUIFromException(Exception exception)
    {
        if (exception == null)
            return false;
        if (!(exception is ExitGUIException) && !(exception.InnerException is ExitGUIException))
            return false;
        Internal_ExitGUI();
        return true;
    }

    // Rotates the GUI matrix by the angle (degrees) around the pivot, placed with the identity.
    public static void RotateAroundPivot(float angle, Vector2 pivotPoint)
    {
        Matrix4x4 matrix = GUI.matrix;
        GUI.matrix = Matrix4x4.Identity;
        Vector2 pivot = GUIToScreenPoint(pivotPoint);
        Matrix4x4 rotation =
            Matrix4x4.TRS(new Vector3(pivot.x, pivot.y, 0f), Quaternion.Euler(0f, 0f, angle), Vector3.One) *
            Matrix4x4.TRS(new Vector3(-pivot.x, -pivot.y, 0f), Quaternion.Identity, Vector3.One);
        GUI.matrix = rotation * matrix;
    }

    // Scales the GUI matrix around the pivot, placed with the current matrix.
    public static void ScaleAroundPivot(Vector2 scale, Vector2 pivotPoint)
    {
        Matrix4x4 matrix = GUI.matrix;
        Vector2 pivot = GUIToScreenPoint(pivotPoint);
        Matrix4x4 scaling =
            Matrix4x4.TRS(new Vector3(pivot.x, pivot.y, 0f), Quaternion.Identity,
                          new Vector3(scale.x, scale.y, 1f)) *
            Matrix4x4.TRS(new Vector3(-pivot.x, -pivot.y, 0f), Quaternion.Identity, Vector3.One);
        GUI.matrix = scaling * matrix;
    }
}
}
