using System.Runtime.CompilerServices;

namespace VornaEngine
{
// The layout across: widths, left and right margins, x.
internal struct HorizontalLayoutAxis : ILayoutAxis
{
    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    public ref float Min(LayoutEntry entry)
    {
        return ref entry.minWidth;
    }

    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    public ref float Max(LayoutEntry entry)
    {
        return ref entry.maxWidth;
    }

    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    public ref int Stretch(LayoutEntry entry)
    {
        return ref entry.stretchWidth;
    }

    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    public ref int MarginStart(LayoutEntry entry)
    {
        return ref entry.marginLeft;
    }

    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    public ref int MarginEnd(LayoutEntry entry)
    {
        return ref entry.marginRight;
    }

    public bool MarginsCountAcross
    {
        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        get
        {
            return true;
        }
    }

    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    public ref float At(LayoutEntry entry)
    {
        return ref entry.rect.m_XMin;
    }

    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    public ref float Size(LayoutEntry entry)
    {
        return ref entry.rect.m_Width;
    }

    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    public bool Along(LayoutGroupEntry group)
    {
        return !group.vertical;
    }

    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    public ref LayoutGroupExtent Extent(LayoutGroupEntry group)
    {
        return ref group.across;
    }

    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    public void Measure(LayoutEntry entry)
    {
        entry.MeasureWidth();
    }

    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    public void Place(LayoutEntry entry, float at, float size)
    {
        entry.PlaceHorizontally(at, size);
    }
}
}
