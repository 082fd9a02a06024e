using System.Runtime.CompilerServices;

namespace VornaEngine
{
// The layout down: heights, top and bottom margins, y.
internal struct VerticalLayoutAxis : ILayoutAxis
{
    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    public ref float Min(LayoutEntry entry)
    {
        return ref entry.minHeight;
    }

    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    public ref float Max(LayoutEntry entry)
    {
        return ref entry.maxHeight;
    }

    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    public ref int Stretch(LayoutEntry entry)
    {
        return ref entry.stretchHeight;
    }

    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    public ref int MarginStart(LayoutEntry entry)
    {
        return ref entry.marginTop;
    }

    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    public ref int MarginEnd(LayoutEntry entry)
    {
        return ref entry.marginBottom;
    }

    public bool MarginsCountAcross
    {
        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        get
        {
            return false;
        }
    }

    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    public ref float At(LayoutEntry entry)
    {
        return ref entry.rect.m_YMin;
    }

    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    public ref float Size(LayoutEntry entry)
    {
        return ref entry.rect.m_Height;
    }

    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    public bool Along(LayoutGroupEntry group)
    {
        return group.vertical;
    }

    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    public ref LayoutGroupExtent Extent(LayoutGroupEntry group)
    {
        return ref group.down;
    }

    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    public void Measure(LayoutEntry entry)
    {
        entry.MeasureHeight();
    }

    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    public void Place(LayoutEntry entry, float at, float size)
    {
        entry.PlaceVertically(at, size);
    }
}
}
