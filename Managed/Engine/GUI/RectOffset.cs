using System;
using System.Runtime.CompilerServices;

namespace VornaEngine
{
// Pixels by which a rectangle grows or shrinks on each side. One made by a constructor owns its
// native record; one a style hands out points into the style's record and keeps the style alive.
public sealed class RectOffset
{
    internal IntPtr m_Ptr;
    readonly GUIStyle m_SourceStyle;

    public RectOffset()
    {
        Init();
    }

    public RectOffset(int left, int right, int top, int bottom)
    {
        Init();
        this.left = left;
        this.right = right;
        this.top = top;
        this.bottom = bottom;
    }

    internal RectOffset(GUIStyle sourceStyle, IntPtr source)
    {
        m_SourceStyle = sourceStyle;
        m_Ptr = source;
    }

    ~RectOffset()
    {
        if (m_SourceStyle == null)
            Cleanup();
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    extern void Init();

    [MethodImpl(MethodImplOptions.InternalCall)]
    extern void Cleanup();

    public extern int left
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    public extern int right
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    public extern int top
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    public extern int bottom
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    public extern int horizontal
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }

    public extern int vertical
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }

    public Rect Add(Rect rect)
    {
        return INTERNAL_CALL_Add(this, ref rect);
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern Rect INTERNAL_CALL_Add(RectOffset self, ref Rect rect);

    public Rect Remove(Rect rect)
    {
        return INTERNAL_CALL_Remove(this, ref rect);
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern Rect INTERNAL_CALL_Remove(RectOffset self, ref Rect rect);

    public override string ToString()
    {
        return FormatHelper.Format("RectOffset (l:{0} r:{1} t:{2} b:{3})", left, right, top, bottom);
    }
}
}
