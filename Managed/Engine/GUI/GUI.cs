using System;
using System.Runtime.CompilerServices;

namespace VornaEngine
{
// How DrawTexture fits a texture into its rectangle.
public enum TextureScaleMode
{
    // The whole texture, stretched to the rectangle.
    Stretch = 0,
    // The rectangle filled, the texture's overhang cut off.
    Crop = 1,
    // The whole texture, as large as fits, centred.
    Fit = 2,
}

// The immediate-mode GUI that scripts draw from OnGUI: the per-pass state (skin, tints, enabled
// and changed, depth, tooltips, matrix), texture drawing and the controls at explicit
// rectangles. Every control handles the current event and draws during Repaint.
public partial class GUI
{
    static float s_ScrollStepSize = 10f;
    internal static int s_KeyboardTextField = -1;
    static readonly int s_BoxHash = GUINames.BoxHintTag.GetHashCode();
    static readonly int s_RepeatButtonHash = GUINames.RepeatButtonHintTag.GetHashCode();
    static readonly int s_ToggleHash = GUINames.ToggleHintTag.GetHashCode();
    static readonly int s_ButtonGridHash = GUINames.ButtonGridHintTag.GetHashCode();
    internal static readonly int s_SliderHash = GUINames.SliderHintTag.GetHashCode();
    internal static readonly int s_BeginGroupHash = GUINames.BeginGroupHintTag.GetHashCode();
    internal static readonly int s_ScrollviewHash = GUINames.ScrollViewHintTag.GetHashCode();
    static DateTime s_NextRepeatTime = GUIClock.now;
    static GUISkin s_Skin;
    internal static int s_ScrollControlId;
    static int s_TroughSide;

    internal static float scrollStepSize
    {
        get {
            return s_ScrollStepSize;
        }
        set {
            s_ScrollStepSize = value;
        }
    }

    // When a held arrow or trough press steps next (local time).
    internal static DateTime nextRepeatTime
    {
        get {
            return s_NextRepeatTime;
        }
        set {
            s_NextRepeatTime = value;
        }
    }

    // The side of the thumb a held trough press began on: 1 after it, -1 before it, 0 for none.
    internal static int troughSide
    {
        get {
            return s_TroughSide;
        }
        set {
            s_TroughSide = value;
        }
    }

    internal static extern bool usePageScrollbars
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    internal static extern void InternalRepaintEditorWindow();

    // A null or destroyed skin selects the default skin.
    public static GUISkin skin
    {
        get {
            GUIUtility.CheckOnGUI();
            return s_Skin;
        }
        set {
            GUIUtility.CheckOnGUI();
            if (!value)
                value = GUIUtility.GetDefaultSkin();
            s_Skin = value;
            if (value)
                value.SetAsCurrent();
        }
    }

    // The skin's style for a control given without one; an empty style while no skin is current.
    static GUIStyle SkinStyle(Func<GUISkin, GUIStyle> pick)
    {
        GUISkin current = skin;
        GUIStyle style = current ? pick(current) : null;
        return style ?? GUIStyle.none;
    }

    public static Color color
    {
        get {
            Color value;
            INTERNAL_get_color(out value);
            return value;
        }
        set {
            INTERNAL_set_color(ref value);
        }
    }

    [MethodImpl(MethodImplOptions.InternalCall)] static extern void INTERNAL_get_color(out Color value);

    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern void INTERNAL_set_color(ref Color value);

    public static Color backgroundColor
    {
        get {
            Color value;
            INTERNAL_get_backgroundColor(out value);
            return value;
        }
        set {
            INTERNAL_set_backgroundColor(ref value);
        }
    }

    [MethodImpl(MethodImplOptions.InternalCall)] static extern void
    INTERNAL_get_backgroundColor(out Color value);

    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern void INTERNAL_set_backgroundColor(ref Color value);

    public static Color contentColor
    {
        get {
            Color value;
            INTERNAL_get_contentColor(out value);
            return value;
        }
        set {
            INTERNAL_set_contentColor(ref value);
        }
    }

    [MethodImpl(MethodImplOptions.InternalCall)] static extern void
    INTERNAL_get_contentColor(out Color value);

    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern void INTERNAL_set_contentColor(ref Color value);

    public static extern bool changed
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    public static extern bool enabled
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    public static extern int depth
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    // The empty text when there is none.
    public static string tooltip
    {
        get {
            string text = Internal_GetTooltip();
            return text ?? string.Empty;
        }
        set {
            Internal_SetTooltip(value);
        }
    }

    [MethodImpl(MethodImplOptions.InternalCall)] static extern string Internal_GetTooltip();

    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern void Internal_SetTooltip(string value);

    internal static string mouseTooltip
    {
        get {
            return Internal_GetMouseTooltip();
        }
    }

    [MethodImpl(MethodImplOptions.InternalCall)] static extern string Internal_GetMouseTooltip();

    // A matrix that cannot be inverted is refused (logged) and changes nothing.
    public static Matrix4x4 matrix
    {
        get {
            return GUIClip.GetMatrix();
        }
        set {
            GUIClip.SetMatrix(value);
        }
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    internal static extern void InitializeGUIClipTexture();

    static extern Material blendMaterial
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }

    static extern Material blitMaterial
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }

    // ---- texture drawing ----

    public static void DrawTexture(Rect position, Texture image)
    {
        DrawTexture(position, image, TextureScaleMode.Stretch, true, 0f);
    }

    public static void DrawTexture(Rect position, Texture image, TextureScaleMode scaleMode)
    {
        DrawTexture(position, image, scaleMode, true, 0f);
    }

    public static void DrawTexture(Rect position, Texture image, TextureScaleMode scaleMode, bool alphaBlend)
    {
        DrawTexture(position, image, scaleMode, alphaBlend, 0f);
    }

    // imageAspect: width over height, 0 for the texture's own.
    public static void DrawTexture(Rect position, Texture image, TextureScaleMode scaleMode, bool alphaBlend,
                                   float imageAspect)
    {
        if (Event.current == null || Event.current.type != EventType.Repaint)
            return;
        if (!image)
        {
            Debug.LogWarning("GUI.DrawTexture: the texture is null or destroyed.");
            return;
        }
        if (imageAspect == 0f)
            imageAspect = (float)image.width / (float)image.height;
        InternalDrawTextureArguments arguments = new InternalDrawTextureArguments();
        arguments.texture = image;
        arguments.color = color;
        arguments.mat = alphaBlend ? blendMaterial : blitMaterial;
        Rect screenRect = new Rect();
        Rect sourceRect = new Rect();
        if (!ComputeScaledTextureRects(position, scaleMode, imageAspect, out screenRect, out sourceRect))
            return;
        arguments.screenRect = screenRect;
        arguments.sourceRect = sourceRect;
        Graphics.DrawTexture(ref arguments);
    }

    // The screen and source rectangles of the three modes; false (both untouched) for another.
    internal static bool ComputeScaledTextureRects(Rect position, TextureScaleMode scaleMode,
                                                   float imageAspect, out Rect outScreenRect,
                                                   out Rect outSourceRect)
    {
        outScreenRect = new Rect();
        outSourceRect = new Rect();
        float destAspect = position.width / position.height;
        switch (scaleMode)
        {
        case TextureScaleMode.Stretch:
            outScreenRect = position;
            outSourceRect = new Rect(0f, 0f, 1f, 1f);
            return true;
        case TextureScaleMode.Crop:
            outScreenRect = position;
            if (imageAspect < destAspect)
            {
                float s = imageAspect / destAspect;
                outSourceRect = new Rect(0f, (1f - s) * 0.5f, 1f, s);
            }
            else
            {
                float s = destAspect / imageAspect;
                outSourceRect = new Rect(0.5f - s * 0.5f, 0f, s, 1f);
            }
            return true;
        case TextureScaleMode.Fit:
            outSourceRect = new Rect(0f, 0f, 1f, 1f);
            if (imageAspect < destAspect)
            {
                float s = imageAspect / destAspect;
                outScreenRect = new Rect(position.xMin + position.width * (1f - s) * 0.5f, position.yMin,
                                         s * position.width, position.height);
            }
            else
            {
                float s = destAspect / imageAspect;
                outScreenRect = new Rect(position.xMin, position.yMin + position.height * (1f - s) * 0.5f,
                                         position.width, s * position.height);
            }
            return true;
        }
        return false;
    }

    public static void DrawTextureRegion(Rect position, Texture image, Rect texCoords)
    {
        DrawTextureRegion(position, image, texCoords, true);
    }

    public static void DrawTextureRegion(Rect position, Texture image, Rect texCoords, bool alphaBlend)
    {
        if (Event.current == null || Event.current.type != EventType.Repaint)
            return;
        InternalDrawTextureArguments arguments = new InternalDrawTextureArguments();
        arguments.texture = image;
        arguments.color = color;
        arguments.mat = alphaBlend ? blendMaterial : blitMaterial;
        arguments.screenRect = position;
        arguments.sourceRect = texCoords;
        Graphics.DrawTexture(ref arguments);
    }
}
}
