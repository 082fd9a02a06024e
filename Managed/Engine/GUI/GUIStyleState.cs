using System;
using System.Runtime.CompilerServices;

namespace VornaEngine
{
// The background and text colour a style uses in one of its states. One made by its constructor
// owns its native record; one a style hands out points into the style's record and keeps the
// style alive.
public sealed class GUIStyleState
{
    internal IntPtr m_Ptr;
    readonly GUIStyle m_SourceStyle;

    public GUIStyleState()
    {
        Init();
    }

    internal GUIStyleState(GUIStyle sourceStyle, IntPtr source)
    {
        m_SourceStyle = sourceStyle;
        m_Ptr = source;
    }

    ~GUIStyleState()
    {
        if (m_SourceStyle == null)
            Cleanup();
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    extern void Init();

    [MethodImpl(MethodImplOptions.InternalCall)]
    extern void Cleanup();

    public Color textColor
    {
        get {
            Color color;
            INTERNAL_get_textColor(out color);
            return color;
        }
        set {
            INTERNAL_set_textColor(ref value);
        }
    }

    [MethodImpl(MethodImplOptions.InternalCall)] extern void INTERNAL_get_textColor(out Color value);

    [MethodImpl(MethodImplOptions.InternalCall)]
    extern void INTERNAL_set_textColor(ref Color value);

    // The background texture, null for none.
    public extern Texture2D background
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }
}
}
