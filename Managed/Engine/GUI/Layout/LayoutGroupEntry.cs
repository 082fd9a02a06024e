using System;
using System.Runtime.CompilerServices;

namespace VornaEngine
{
// A column or a row of layout children. Measuring works out the group's limits from its children's
// (neighbouring margins collapse to the larger one; the margin all children share in a column,
// or the outer ones of a row, go up to the parent when the group has no style of its own);
// placing hands the surplus out, first by moving every child from its minimum towards its
// maximum by the same fraction, then to the stretching children by their stretch factors.
// Positions along the group are rounded to whole pixels, halves to the even neighbour.
internal class LayoutGroupEntry : LayoutEntry
{
    public LayoutEntryList children = new LayoutEntryList();
    public bool vertical = true;
    public bool resetOrigin = false;
    public float spacing = 0f;
    public bool sameSize = true;
    public bool isWindowGroup = false;
    public int windowId = -1;
    int cursor = 0;
    // Across and down: the children's limits from the last measure and the style's values there,
    // taken with the style as the margin is (reading them from the style is an engine call each).
    internal LayoutGroupExtent across;
    internal LayoutGroupExtent down;
    bool m_Styled;
    // The order of this group's walks (see Walk) and the structure epoch it was made at; made
    // for a group whose passes are called from outside its parent's walk.
    LayoutGroupEntry[] m_Walk;
    int m_WalkCount;
    long m_WalkEpoch;

    public LayoutGroupEntry() : base(0f, 0f, 0f, 0f, GUIStyle.none)
    {
        across.Clear();
        down.Clear();
    }

    // Back to a new group's state with no children, keeping the last children for the Layout
    // pass that fills it again.
    internal virtual void Reuse()
    {
        children.BeginRefill();
        vertical = true;
        resetOrigin = false;
        spacing = 0f;
        sameSize = true;
        isWindowGroup = false;
        windowId = -1;
        cursor = 0;
        across.Clear();
        down.Clear();
        ResetLimits(0f, 0f, 0f, 0f);
        style = GUIStyle.none;
    }

    // A plain group for the next child of this one: the kept child in that place when it is
    // one, else a new group.
    internal LayoutGroupEntry NextPlainGroup()
    {
        LayoutGroupEntry kept = (LayoutGroupEntry)children.KeptEntry(typeof(LayoutGroupEntry));
        if (kept == null)
            return new LayoutGroupEntry();
        kept.Reuse();
        return kept;
    }

    // The same for a scroll view's group, so that the controls inside keep their measures too.
    internal ScrollGroupEntry NextScrollGroup()
    {
        ScrollGroupEntry kept = (ScrollGroupEntry)children.KeptEntry(typeof(ScrollGroupEntry));
        if (kept == null)
            return new ScrollGroupEntry();
        kept.Reuse();
        return kept;
    }

    // The same for a plain entry made with these arguments.
    internal LayoutEntry NextPlainEntry(float minWidth, float maxWidth, float minHeight, float maxHeight,
                                        GUIStyle style, LayoutOption[] options)
    {
        LayoutEntry kept = children.KeptEntry(typeof(LayoutEntry));
        if (kept == null)
            return new LayoutEntry(minWidth, maxWidth, minHeight, maxHeight, style, options);
        kept.Reuse(minWidth, maxWidth, minHeight, maxHeight, style, options);
        return kept;
    }

    // The same for a control's content, measured in the style: the kept entry's measure is
    // taken when it still holds.
    internal LayoutEntry NextContentEntry(GUIContent content, GUIStyle style, LayoutOption[] options)
    {
        LayoutEntry kept = children.KeptEntry(typeof(LayoutEntry));
        Vector2 size;
        if (kept != null)
        {
            if (kept.measure == null)
                kept.measure = new ContentMeasure();
            size = kept.measure.Size(content, style);
            kept.Reuse(size.x, size.x, size.y, size.y, style, options);
            return kept;
        }
        ContentMeasure measure = new ContentMeasure();
        size = measure.Size(content, style);
        LayoutEntry made = new LayoutEntry(size.x, size.x, size.y, size.y, style, options);
        made.measure = measure;
        return made;
    }

    // The same for a control whose style wraps its text.
    internal WrappedContentEntry NextWrappedEntry(GUIContent content, GUIStyle style, LayoutOption[] options)
    {
        WrappedContentEntry kept = (WrappedContentEntry)children.KeptEntry(typeof(WrappedContentEntry));
        if (kept == null)
            return new WrappedContentEntry(style, content, options);
        kept.Reuse(style, content, options);
        return kept;
    }

    protected override void AdoptStyle(GUIStyle style)
    {
        base.AdoptStyle(style);
        RectOffset padding = style.padding;
        across.AdoptStyle(padding.left, padding.right, style.fixedWidth, style.stretchWidth);
        down.AdoptStyle(padding.top, padding.bottom, style.fixedHeight, style.stretchHeight);
        m_Styled = !ReferenceEquals(style, GUIStyle.none);
    }

    internal float childMinWidth
    {
        get {
            return across.childMin;
        }
    }
    internal float childMaxWidth
    {
        get {
            return across.childMax;
        }
    }
    internal int stretchCountX
    {
        get {
            return across.stretchCount;
        }
    }

    public override void ApplyLayoutOptions(LayoutOption[] options)
    {
        if (options == null)
            return;
        base.ApplyLayoutOptions(options);
        // Each flag is read by the other axis's measure: a width option keeps the padding in the
        // group's height, a height option in its width.
        for (int i = 0; i < options.Length; ++i)
        {
            switch (options[i].kind)
            {
            case LayoutOptionKind.FixedWidth:
            case LayoutOptionKind.MinWidth:
            case LayoutOptionKind.MaxWidth:
                down.sizedByOption = true;
                break;
            case LayoutOptionKind.FixedHeight:
            case LayoutOptionKind.MinHeight:
            case LayoutOptionKind.MaxHeight:
                across.sizedByOption = true;
                break;
            case LayoutOptionKind.Spacing:
                spacing = (int)options[i].value;
                break;
            }
        }
    }

    public void AddChild(LayoutEntry entry)
    {
        children.Add(entry);
    }

    public void RewindCursor()
    {
        cursor = 0;
    }

    public LayoutEntry NextEntry()
    {
        if (cursor < children.Count)
            return children[cursor++];
        throw new ArgumentException("Getting control " + cursor + "'s position in a group with only " +
                                    children.Count + " controls when doing " + Event.current.rawType +
                                    ": the layout calls differ from those of the Layout event.");
    }

    // Each pass is written once for both directions, generic over the axis (see ILayoutAxis):
    // along the group its children's sizes add up, across it the largest sets the group's. The
    // loops over the children read the spacer style once per pass, keep their sums in locals and
    // spell out min, max, clamp and lerp. This JIT keeps float locals in stack slots, and a value
    // picked by `?:` (an int too: it goes through a stack slot of its own), kept in a local,
    // handed to an inlined method or returned from one costs it a store and a load more each: so
    // values are picked with `if`, a child's limits are read from the child again (its arithmetic
    // single precision, a sum worked out twice is the same float) and a rounded position goes
    // straight into the rectangle, which is written through references, and Math.Round, the
    // JIT's own instruction, is called directly.
    //
    // A pass over a tree is one loop over its plain groups in pre-order (see Walk): measures run
    // from the last to the first, so every group comes after its children, and placements from
    // the first, so every group is placed before it places its children. A group places a plain
    // child group as it places an entry, by its rectangle, and the loop then reaches it; it calls
    // the passes of any other child. All but the place along a group are inlined into the loops;
    // that one stays a call, as inlined beside the others it widens the loops' frames.

    public override void MeasureWidth()
    {
        // The Layout pass is over: what it did not take again goes.
        MeasureWalk<HorizontalLayoutAxis>(true);
    }

    public override void MeasureHeight()
    {
        MeasureWalk<VerticalLayoutAxis>(false);
    }

    public override void PlaceHorizontally(float x, float width)
    {
        rect.x = x;
        rect.width = width;
        PlaceWalk<HorizontalLayoutAxis>();
    }

    public override void PlaceVertically(float y, float height)
    {
        rect.y = y;
        rect.height = height;
        PlaceWalk<VerticalLayoutAxis>();
    }

    // The caller has set this group's rectangle, and each group places its children in the one
    // its parent gave it.
    void PlaceWalk<TAxis>()
        where TAxis : struct, ILayoutAxis
    {
        TAxis axis = default(TAxis);
        int count;
        LayoutGroupEntry[] walk = Walk(out count);
        for (int i = 0; i < count; ++i)
        {
            LayoutGroupEntry group = walk[i];
            if (group.children.Count == 0)
                continue;
            float at = axis.At(group);
            if (group.resetOrigin)
                at = 0f;
            if (axis.Along(group))
                group.PlaceAlong<TAxis>(ref axis.Extent(group), at, axis.Size(group));
            else
                group.PlaceAcross<TAxis>(ref axis.Extent(group), at, axis.Size(group));
        }
    }

    // dropKept: the children each group kept from the last Layout pass and did not take again go.
    void MeasureWalk<TAxis>(bool dropKept)
        where TAxis : struct, ILayoutAxis
    {
        int count;
        LayoutGroupEntry[] walk = Walk(out count);
        TAxis axis = default(TAxis);
        for (int i = count - 1; i >= 0; --i)
        {
            LayoutGroupEntry group = walk[i];
            LayoutEntryList list = group.children;
            if (dropKept)
                list.DropKept();
            if (list.Count == 0)
                group.MeasureEmpty<TAxis>(ref axis.Extent(group));
            else if (axis.Along(group))
                group.MeasureAlong<TAxis>(ref axis.Extent(group));
            else
                group.MeasureAcross<TAxis>(ref axis.Extent(group));
        }
    }

    // This group and the plain groups below it through plain groups, in pre-order, made again
    // when any group's children have changed since.
    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    LayoutGroupEntry[] Walk(out int count)
    {
        if (m_WalkEpoch != LayoutEntryList.structureEpoch)
            MakeWalk();
        count = m_WalkCount;
        return m_Walk;
    }

    void MakeWalk()
    {
        if (m_Walk == null)
            m_Walk = new LayoutGroupEntry[4];
        int last = m_WalkCount;
        m_WalkCount = 0;
        AddToWalk(this);
        // Groups no longer in the tree are let go.
        if (last > m_WalkCount)
            Array.Clear(m_Walk, m_WalkCount, last - m_WalkCount);
        m_WalkEpoch = LayoutEntryList.structureEpoch;
    }

    void AddToWalk(LayoutGroupEntry group)
    {
        if (m_WalkCount == m_Walk.Length)
            Array.Resize(ref m_Walk, m_Walk.Length * 2);
        m_Walk[m_WalkCount++] = group;
        LayoutEntry[] items = group.children.items;
        int count = group.children.Count;
        for (int i = 0; i < count; ++i)
        {
            LayoutEntry entry = items[i];
            if (!entry.plain && !entry.calledByGroup)
                AddToWalk((LayoutGroupEntry)entry);
        }
    }

    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    void MeasureEmpty<TAxis>(ref LayoutGroupExtent own)
        where TAxis : struct, ILayoutAxis
    {
        TAxis axis = default(TAxis);
        float padding = own.padStart + own.padEnd;
        axis.Min(this) = padding;
        axis.Max(this) = padding;
    }

    // The group's own limits from its children's, once either pass below has measured them: with
    // the padding when it has a style or a size option, else with the children's outer margins as
    // its own.
    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    void LimitByChildren<TAxis>(ref LayoutGroupExtent own, int startMargin, int endMargin)
        where TAxis : struct, ILayoutAxis
    {
        TAxis axis = default(TAxis);
        int padStart = 0;
        int padEnd = 0;
        if (m_Styled || own.sizedByOption)
        {
            padStart = startMargin;
            if (own.padStart > padStart)
                padStart = own.padStart;
            padEnd = endMargin;
            if (own.padEnd > padEnd)
                padEnd = own.padEnd;
        }
        else
        {
            axis.MarginStart(this) = startMargin;
            axis.MarginEnd(this) = endMargin;
        }
        if (!(axis.Min(this) > own.childMin + padStart + padEnd))
            axis.Min(this) = own.childMin + padStart + padEnd;
        int stretch = 0;
        if (axis.Max(this) == 0f)
        {
            stretch = axis.Stretch(this) + own.stretchCount;
            if (own.styleStretch)
                ++stretch;
            axis.Max(this) = own.childMax + padStart + padEnd;
        }
        if (!(axis.Max(this) > axis.Min(this)))
            axis.Max(this) = axis.Min(this);
        if (own.styleFixed != 0f)
        {
            axis.Min(this) = own.styleFixed;
            axis.Max(this) = own.styleFixed;
            stretch = 0;
        }
        axis.Stretch(this) = stretch;
    }

    // Along the group: the children's limits add up, with the larger of two facing margins and the
    // spacing between neighbours (spacers take neither); the outer margins are the first child's
    // and the last one's.
    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    void MeasureAlong<TAxis>(ref LayoutGroupExtent own)
        where TAxis : struct, ILayoutAxis
    {
        TAxis axis = default(TAxis);
        int count = children.Count;
        LayoutEntry[] items = children.items;
        GUIStyle spacer = GUILayoutUtility.spacerStyleOrNull;
        float childMin = 0f;
        float childMax = 0f;
        int stretch = 0;
        bool first = true;
        int lastMargin = 0;
        for (int i = 0; i < count; ++i)
        {
            LayoutEntry entry = items[i];
            if (entry.calledByGroup)
                axis.Measure(entry);
            if (spacer == null || (object)entry.style != spacer)
            {
                int start = axis.MarginStart(entry);
                int gap = first ? 0 : (lastMargin > start ? lastMargin : start);
                first = false;
                childMin += axis.Min(entry) + spacing + gap;
                childMax += axis.Max(entry) + spacing + gap;
                lastMargin = axis.MarginEnd(entry);
            }
            else
            {
                childMin += axis.Min(entry);
                childMax += axis.Max(entry);
            }
            stretch += axis.Stretch(entry);
        }
        own.childMin = childMin - spacing;
        own.childMax = childMax - spacing;
        own.stretchCount = stretch;
        LimitByChildren<TAxis>(ref own, axis.MarginStart(items[0]), lastMargin);
    }

    // Across the group: the largest child sets the limits, and the margin all children share
    // (spacers aside) is the group's own.
    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    void MeasureAcross<TAxis>(ref LayoutGroupExtent own)
        where TAxis : struct, ILayoutAxis
    {
        TAxis axis = default(TAxis);
        int count = children.Count;
        LayoutEntry[] items = children.items;
        GUIStyle spacer = GUILayoutUtility.spacerStyleOrNull;
        bool withMargins = axis.MarginsCountAcross;
        float childMin = 0f;
        float childMax = 0f;
        int stretch = 0;
        // The smallest margins of the children but spacers; none when there are only spacers.
        bool first = true;
        int startMargin = int.MaxValue;
        int endMargin = int.MaxValue;
        for (int i = 0; i < count; ++i)
        {
            LayoutEntry entry = items[i];
            if (entry.calledByGroup)
                axis.Measure(entry);
            if (spacer == null || (object)entry.style != spacer)
            {
                int start = axis.MarginStart(entry);
                int end = axis.MarginEnd(entry);
                if (start < startMargin)
                    startMargin = start;
                if (end < endMargin)
                    endMargin = end;
                first = false;
                int margins = 0;
                if (withMargins)
                    margins = start + end;
                if (axis.Min(entry) + margins > childMin)
                    childMin = axis.Min(entry) + margins;
                if (axis.Max(entry) + margins > childMax)
                    childMax = axis.Max(entry) + margins;
            }
            stretch += axis.Stretch(entry);
        }
        if (first)
        {
            startMargin = 0;
            endMargin = 0;
        }
        int shared = 0;
        if (withMargins)
            shared = startMargin + endMargin;
        own.childMin = childMin - shared;
        own.childMax = childMax - shared;
        own.stretchCount = stretch;
        LimitByChildren<TAxis>(ref own, startMargin, endMargin);
    }

    // Along the group: every child moves from its minimum towards its maximum by the same fraction
    // of the room, and what is left over goes to the stretching children.
    void PlaceAlong<TAxis>(ref LayoutGroupExtent own, float at, float size)
        where TAxis : struct, ILayoutAxis
    {
        int count = children.Count;
        LayoutEntry[] items = children.items;
        TAxis axis = default(TAxis);
        if (m_Styled)
        {
            int firstMargin = axis.MarginStart(items[0]);
            int lastMarginEnd = axis.MarginEnd(items[count - 1]);
            float padStart = own.padStart > firstMargin ? own.padStart : firstMargin;
            float padEnd = own.padEnd > lastMarginEnd ? own.padEnd : lastMarginEnd;
            at += padStart;
            size -= padEnd + padStart;
        }
        float available = size - spacing * (count - 1);
        float childMin = own.childMin;
        float childMax = own.childMax;
        float t = 0f;
        if (childMin != childMax)
        {
            float fraction = (available - childMin) / (childMax - childMin);
            t = fraction;
            if (fraction < 0f)
                t = 0f;
            else if (fraction > 1f)
                t = 1f;
        }
        float extra = 0f;
        if (available > childMax && own.stretchCount > 0)
            extra = (available - childMax) / own.stretchCount;
        GUIStyle spacer = GUILayoutUtility.spacerStyleOrNull;
        int lastMargin = 0;
        bool first = true;
        for (int i = 0; i < count; ++i)
        {
            LayoutEntry entry = items[i];
            // The child's length before rounding stays in its rectangle until the next child's
            // place is worked out from it.
            axis.Size(entry) =
                axis.Min(entry) + (axis.Max(entry) - axis.Min(entry)) * t + extra * axis.Stretch(entry);
            if (spacer == null || (object)entry.style != spacer)
            {
                int start = axis.MarginStart(entry);
                int gap = first ? 0 : (lastMargin > start ? lastMargin : start);
                first = false;
                at += gap;
                lastMargin = axis.MarginEnd(entry);
            }
            axis.At(entry) = (float)Math.Round(at);
            at += axis.Size(entry) + spacing;
            axis.Size(entry) = (float)Math.Round(axis.Size(entry));
            if (entry.calledByGroup)
                axis.Place(entry, axis.At(entry), axis.Size(entry));
        }
    }

    // Across the group: a styled group places each child inside the larger of its margin and the
    // padding on either side; one without a style took the children's shared margin as its own,
    // and places each inside its own margins. A child that stretches fills the room, any other
    // keeps to its limits.
    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    void PlaceAcross<TAxis>(ref LayoutGroupExtent own, float at, float size)
        where TAxis : struct, ILayoutAxis
    {
        bool styled = m_Styled;
        int padStart = own.padStart;
        int padEnd = own.padEnd;
        TAxis axis = default(TAxis);
        int count = children.Count;
        LayoutEntry[] items = children.items;
        float outerAt = at - axis.MarginStart(this);
        float outerSize = size + (axis.MarginStart(this) + axis.MarginEnd(this));
        for (int i = 0; i < count; ++i)
        {
            LayoutEntry entry = items[i];
            int startMargin = axis.MarginStart(entry);
            int endMargin = axis.MarginEnd(entry);
            if (styled)
            {
                int start = padStart;
                if (startMargin > padStart)
                    start = startMargin;
                int end = padEnd;
                if (endMargin > padEnd)
                    end = endMargin;
                axis.At(entry) = at + start;
                axis.Size(entry) = size - end - start;
            }
            else
            {
                axis.At(entry) = outerAt + startMargin;
                axis.Size(entry) = outerSize - (startMargin + endMargin);
            }
            if (axis.Stretch(entry) == 0)
            {
                if (axis.Size(entry) < axis.Min(entry))
                    axis.Size(entry) = axis.Min(entry);
                else if (axis.Max(entry) < axis.Size(entry))
                    axis.Size(entry) = axis.Max(entry);
            }
            // A child with passes of its own places what it holds in the room just written.
            if (entry.calledByGroup)
                axis.Place(entry, axis.At(entry), axis.Size(entry));
        }
    }

    public override string ToString()
    {
        string text = base.ToString() + " [" + down.childMin + "]\n";
        debugIndent += 4;
        foreach (LayoutEntry entry in children)
            text += entry.ToString() + "\n";
        debugIndent -= 4;
        return text + Indent() + "]";
    }
}
}
