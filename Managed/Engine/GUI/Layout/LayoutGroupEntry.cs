using System;

namespace VornaEngine
{
// A column or a row of layout entries. Measuring works out the group's limits from its children's
// (neighbouring margins collapse to the larger one; the margin all children share in a column,
// or the outer ones of a row, go up to the parent when the group has no style of its own);
// placing hands the surplus out, first by moving every child from its minimum towards its
// maximum by the same fraction, then to the stretching children by their stretch factors.
// Positions along the group are rounded to whole pixels, halves to the even neighbour.
internal class LayoutGroupEntry : LayoutEntry
{
    public LayoutEntryList entries = new LayoutEntryList();
    public bool isVertical = true;
    public bool resetCoords = false;
    public float spacing = 0f;
    public bool sameSize = true;
    public bool isWindow = false;
    public int windowID = -1;
    int m_Cursor = 0;
    protected int m_StretchableCountX = 100;
    protected int m_StretchableCountY = 100;
    protected bool m_UserSpecifiedWidth = false;
    protected bool m_UserSpecifiedHeight = false;
    protected float m_ChildMinWidth = 100f;
    protected float m_ChildMaxWidth = 100f;
    protected float m_ChildMinHeight = 100f;
    protected float m_ChildMaxHeight = 100f;

    // The style's values the passes read, taken with the style as the margin is: reading them
    // from the style is an engine call each.
    int m_PadLeft, m_PadRight, m_PadTop, m_PadBottom;
    float m_StyleFixedWidth, m_StyleFixedHeight;
    bool m_StyleStretchWidth, m_StyleStretchHeight;
    bool m_Styled;

    public LayoutGroupEntry() : base(0f, 0f, 0f, 0f, GUIStyle.none)
    {
    }

    // Back to a new group's state with no children, keeping the last children for the Layout
    // pass that fills it again.
    internal void Reuse()
    {
        entries.BeginRefill();
        isVertical = true;
        resetCoords = false;
        spacing = 0f;
        sameSize = true;
        isWindow = false;
        windowID = -1;
        m_Cursor = 0;
        m_StretchableCountX = 100;
        m_StretchableCountY = 100;
        m_UserSpecifiedWidth = false;
        m_UserSpecifiedHeight = false;
        m_ChildMinWidth = 100f;
        m_ChildMaxWidth = 100f;
        m_ChildMinHeight = 100f;
        m_ChildMaxHeight = 100f;
        ResetLimits(0f, 0f, 0f, 0f);
        style = GUIStyle.none;
    }

    // A plain group for the next child of this one: the kept child in that place when it is
    // one, else a new group.
    internal LayoutGroupEntry NextPlainGroup()
    {
        LayoutGroupEntry kept = (LayoutGroupEntry)entries.KeptEntry(typeof(LayoutGroupEntry));
        if (kept == null)
            return new LayoutGroupEntry();
        kept.Reuse();
        return kept;
    }

    // The same for a plain entry made with these arguments.
    internal LayoutEntry NextPlainEntry(float minWidth, float maxWidth, float minHeight, float maxHeight,
                                        GUIStyle style, LayoutOption[] options)
    {
        LayoutEntry kept = entries.KeptEntry(typeof(LayoutEntry));
        if (kept == null)
            return new LayoutEntry(minWidth, maxWidth, minHeight, maxHeight, style, options);
        kept.Reuse(minWidth, maxWidth, minHeight, maxHeight, style, options);
        return kept;
    }

    protected override void AdoptStyle(GUIStyle style)
    {
        base.AdoptStyle(style);
        RectOffset padding = style.padding;
        m_PadLeft = padding.left;
        m_PadRight = padding.right;
        m_PadTop = padding.top;
        m_PadBottom = padding.bottom;
        m_StyleFixedWidth = style.fixedWidth;
        m_StyleFixedHeight = style.fixedHeight;
        m_StyleStretchWidth = style.stretchWidth;
        m_StyleStretchHeight = style.stretchHeight;
        m_Styled = !ReferenceEquals(style, GUIStyle.none);
    }

    internal float childMinWidth
    {
        get {
            return m_ChildMinWidth;
        }
    }
    internal float childMaxWidth
    {
        get {
            return m_ChildMaxWidth;
        }
    }
    internal int stretchCountX
    {
        get {
            return m_StretchableCountX;
        }
    }

    public override void ApplyLayoutOptions(LayoutOption[] options)
    {
        if (options == null)
            return;
        base.ApplyLayoutOptions(options);
        for (int i = 0; i < options.Length; ++i)
        {
            switch (options[i].kind)
            {
            case LayoutOptionKind.FixedWidth:
            case LayoutOptionKind.MinWidth:
            case LayoutOptionKind.MaxWidth:
                m_UserSpecifiedHeight = true;
                break;
            case LayoutOptionKind.FixedHeight:
            case LayoutOptionKind.MinHeight:
            case LayoutOptionKind.MaxHeight:
                m_UserSpecifiedWidth = true;
                break;
            case LayoutOptionKind.Spacing:
                spacing = (int)options[i].value;
                break;
            }
        }
    }

    public void Add(LayoutEntry entry)
    {
        entries.Add(entry);
    }

    public void RewindCursor()
    {
        m_Cursor = 0;
    }

    public LayoutEntry NextEntry()
    {
        if (m_Cursor < entries.Count)
            return entries[m_Cursor++];
        throw new ArgumentException("Getting control " + m_Cursor + "'s position in a group with only " +
                                    entries.Count + " controls when doing " + Event.current.rawType +
                                    ": the layout calls differ from those of the Layout event.");
    }

    // The loops over the children read the spacer style once per pass and spell out the spacer
    // test and Mathf's min, max, clamp and lerp: the JIT inlines no helper that branches, and a
    // call per child and pass costs more than the child's own arithmetic.

    public override void MeasureWidth()
    {
        // The Layout pass is over: what it did not take again goes.
        entries.DropKept();
        int count = entries.Count;
        LayoutEntry[] items = entries.items;
        if (count == 0)
        {
            maxWidth = minWidth = m_PadLeft + m_PadRight;
            return;
        }
        GUIStyle spacer = GUILayoutUtility.spacerStyleOrNull;
        m_ChildMinWidth = 0f;
        m_ChildMaxWidth = 0f;
        m_StretchableCountX = 0;
        bool first = true;
        int leftMargin = 0;
        int rightMargin = 0;
        if (isVertical)
        {
            for (int i = 0; i < count; ++i)
            {
                LayoutEntry entry = items[i];
                if (!entry.plain)
                    entry.MeasureWidth();
                if (spacer == null || (object)entry.style != spacer)
                {
                    if (first)
                    {
                        leftMargin = entry.marginLeft;
                        rightMargin = entry.marginRight;
                        first = false;
                    }
                    else
                    {
                        leftMargin = entry.marginLeft < leftMargin ? entry.marginLeft : leftMargin;
                        rightMargin = entry.marginRight < rightMargin ? entry.marginRight : rightMargin;
                    }
                    float least = entry.minWidth + entry.marginHorizontal;
                    float most = entry.maxWidth + entry.marginHorizontal;
                    m_ChildMinWidth = least > m_ChildMinWidth ? least : m_ChildMinWidth;
                    m_ChildMaxWidth = most > m_ChildMaxWidth ? most : m_ChildMaxWidth;
                }
                m_StretchableCountX += entry.stretchWidth;
            }
            m_ChildMinWidth -= leftMargin + rightMargin;
            m_ChildMaxWidth -= leftMargin + rightMargin;
        }
        else
        {
            int lastMargin = 0;
            for (int i = 0; i < count; ++i)
            {
                LayoutEntry entry = items[i];
                if (!entry.plain)
                    entry.MeasureWidth();
                if (spacer == null || (object)entry.style != spacer)
                {
                    int gap;
                    if (first)
                    {
                        gap = 0;
                        first = false;
                    }
                    else
                    {
                        gap = lastMargin > entry.marginLeft ? lastMargin : entry.marginLeft;
                    }
                    m_ChildMinWidth += entry.minWidth + spacing + gap;
                    m_ChildMaxWidth += entry.maxWidth + spacing + gap;
                    lastMargin = entry.marginRight;
                    m_StretchableCountX += entry.stretchWidth;
                }
                else
                {
                    m_ChildMinWidth += entry.minWidth;
                    m_ChildMaxWidth += entry.maxWidth;
                    m_StretchableCountX += entry.stretchWidth;
                }
            }
            m_ChildMinWidth -= spacing;
            m_ChildMaxWidth -= spacing;
            leftMargin = entries[0].marginLeft;
            rightMargin = lastMargin;
        }
        float padLeft = 0f;
        float padRight = 0f;
        if (m_Styled || m_UserSpecifiedHeight)
        {
            padLeft = Mathf.Max(m_PadLeft, leftMargin);
            padRight = Mathf.Max(m_PadRight, rightMargin);
        }
        else
        {
            marginLeft = leftMargin;
            marginRight = rightMargin;
        }
        float neededWidth = m_ChildMinWidth + padLeft + padRight;
        minWidth = minWidth > neededWidth ? minWidth : neededWidth;
        if (maxWidth == 0f)
        {
            stretchWidth += m_StretchableCountX + (m_StyleStretchWidth ? 1 : 0);
            maxWidth = m_ChildMaxWidth + padLeft + padRight;
        }
        else
        {
            stretchWidth = 0;
        }
        maxWidth = maxWidth > minWidth ? maxWidth : minWidth;
        if (m_StyleFixedWidth != 0f)
        {
            maxWidth = minWidth = m_StyleFixedWidth;
            stretchWidth = 0;
        }
    }

    public override void MeasureHeight()
    {
        int count = entries.Count;
        LayoutEntry[] items = entries.items;
        if (count == 0)
        {
            maxHeight = minHeight = m_PadTop + m_PadBottom;
            return;
        }
        GUIStyle spacer = GUILayoutUtility.spacerStyleOrNull;
        m_ChildMinHeight = 0f;
        m_ChildMaxHeight = 0f;
        m_StretchableCountY = 0;
        bool first = true;
        int topMargin = 0;
        int bottomMargin = 0;
        if (isVertical)
        {
            int lastMargin = 0;
            for (int i = 0; i < count; ++i)
            {
                LayoutEntry entry = items[i];
                if (!entry.plain)
                    entry.MeasureHeight();
                if (spacer == null || (object)entry.style != spacer)
                {
                    int gap;
                    if (first)
                    {
                        gap = 0;
                        first = false;
                    }
                    else
                    {
                        gap = lastMargin > entry.marginTop ? lastMargin : entry.marginTop;
                    }
                    m_ChildMinHeight += entry.minHeight + spacing + gap;
                    m_ChildMaxHeight += entry.maxHeight + spacing + gap;
                    lastMargin = entry.marginBottom;
                    m_StretchableCountY += entry.stretchHeight;
                }
                else
                {
                    m_ChildMinHeight += entry.minHeight;
                    m_ChildMaxHeight += entry.maxHeight;
                    m_StretchableCountY += entry.stretchHeight;
                }
            }
            m_ChildMinHeight -= spacing;
            m_ChildMaxHeight -= spacing;
            topMargin = entries[0].marginTop;
            bottomMargin = lastMargin;
        }
        else
        {
            for (int i = 0; i < count; ++i)
            {
                LayoutEntry entry = items[i];
                if (!entry.plain)
                    entry.MeasureHeight();
                if (spacer == null || (object)entry.style != spacer)
                {
                    if (first)
                    {
                        topMargin = entry.marginTop;
                        bottomMargin = entry.marginBottom;
                        first = false;
                    }
                    else
                    {
                        topMargin = entry.marginTop < topMargin ? entry.marginTop : topMargin;
                        bottomMargin = entry.marginBottom < bottomMargin ? entry.marginBottom : bottomMargin;
                    }
                    m_ChildMinHeight =
                        entry.minHeight > m_ChildMinHeight ? entry.minHeight : m_ChildMinHeight;
                    m_ChildMaxHeight =
                        entry.maxHeight > m_ChildMaxHeight ? entry.maxHeight : m_ChildMaxHeight;
                }
                m_StretchableCountY += entry.stretchHeight;
            }
        }
        float padTop = 0f;
        float padBottom = 0f;
        if (m_Styled || m_UserSpecifiedWidth)
        {
            padTop = Mathf.Max(m_PadTop, topMargin);
            padBottom = Mathf.Max(m_PadBottom, bottomMargin);
        }
        else
        {
            marginTop = topMargin;
            marginBottom = bottomMargin;
        }
        float neededHeight = m_ChildMinHeight + padTop + padBottom;
        minHeight = minHeight > neededHeight ? minHeight : neededHeight;
        if (maxHeight == 0f)
        {
            stretchHeight += m_StretchableCountY + (m_StyleStretchHeight ? 1 : 0);
            maxHeight = m_ChildMaxHeight + padTop + padBottom;
        }
        else
        {
            stretchHeight = 0;
        }
        maxHeight = maxHeight > minHeight ? maxHeight : minHeight;
        if (m_StyleFixedHeight != 0f)
        {
            maxHeight = minHeight = m_StyleFixedHeight;
            stretchHeight = 0;
        }
    }

    public override void PlaceHorizontally(float x, float width)
    {
        rect.x = x;
        rect.width = width;
        if (resetCoords)
            x = 0f;
        int count = entries.Count;
        LayoutEntry[] items = entries.items;
        GUIStyle spacer = GUILayoutUtility.spacerStyleOrNull;
        if (isVertical)
        {
            if (m_Styled)
            {
                for (int i = 0; i < count; ++i)
                {
                    LayoutEntry entry = items[i];
                    float left = entry.marginLeft > m_PadLeft ? entry.marginLeft : m_PadLeft;
                    float childX = x + left;
                    float childWidth =
                        width - (entry.marginRight > m_PadRight ? entry.marginRight : m_PadRight) - left;
                    float atH = childX;
                    float sizeH = entry.stretchWidth != 0
                                      ? childWidth
                                      : (childWidth < entry.minWidth
                                             ? entry.minWidth
                                             : (entry.maxWidth < childWidth ? entry.maxWidth : childWidth));
                    if (entry.plain)
                    {
                        entry.rect.x = atH;
                        entry.rect.width = sizeH;
                    }
                    else
                        entry.PlaceHorizontally(atH, sizeH);
                }
            }
            else
            {
                float x0 = x - marginLeft;
                float w0 = width + marginHorizontal;
                for (int i = 0; i < count; ++i)
                {
                    LayoutEntry entry = items[i];
                    float childWidth = w0 - entry.marginHorizontal;
                    float atH = x0 + entry.marginLeft;
                    float sizeH = entry.stretchWidth != 0
                                      ? childWidth
                                      : (childWidth < entry.minWidth
                                             ? entry.minWidth
                                             : (entry.maxWidth < childWidth ? entry.maxWidth : childWidth));
                    if (entry.plain)
                    {
                        entry.rect.x = atH;
                        entry.rect.width = sizeH;
                    }
                    else
                        entry.PlaceHorizontally(atH, sizeH);
                }
            }
            return;
        }
        if (m_Styled)
        {
            float padLeft = m_PadLeft;
            float padRight = m_PadRight;
            if (entries.Count != 0)
            {
                padLeft = Mathf.Max(padLeft, entries[0].marginLeft);
                padRight = Mathf.Max(padRight, entries[entries.Count - 1].marginRight);
            }
            x += padLeft;
            width -= padRight + padLeft;
        }
        float available = width - spacing * (entries.Count - 1);
        float t = 0f;
        if (m_ChildMinWidth != m_ChildMaxWidth)
            t = Mathf.Clamp((available - m_ChildMinWidth) / (m_ChildMaxWidth - m_ChildMinWidth), 0f, 1f);
        float extra = 0f;
        if (available > m_ChildMaxWidth && m_StretchableCountX > 0)
            extra = (available - m_ChildMaxWidth) / m_StretchableCountX;
        int lastMargin = 0;
        bool first = true;
        for (int i = 0; i < count; ++i)
        {
            LayoutEntry entry = items[i];
            float w = entry.minWidth + (entry.maxWidth - entry.minWidth) * t + extra * entry.stretchWidth;
            if (spacer == null || (object)entry.style != spacer)
            {
                int gap;
                if (first)
                {
                    gap = 0;
                    first = false;
                }
                else
                {
                    gap = lastMargin > entry.marginLeft ? lastMargin : entry.marginLeft;
                }
                x += gap;
                lastMargin = entry.marginRight;
            }
            float atH = Mathf.Round(x);
            float sizeH = Mathf.Round(w);
            if (entry.plain)
            {
                entry.rect.x = atH;
                entry.rect.width = sizeH;
            }
            else
                entry.PlaceHorizontally(atH, sizeH);
            x += w + spacing;
        }
    }

    public override void PlaceVertically(float y, float height)
    {
        rect.y = y;
        rect.height = height;
        if (entries.Count == 0)
            return;
        if (resetCoords)
            y = 0f;
        int count = entries.Count;
        LayoutEntry[] items = entries.items;
        GUIStyle spacer = GUILayoutUtility.spacerStyleOrNull;
        if (isVertical)
        {
            if (m_Styled)
            {
                float padTop = Mathf.Max(m_PadTop, entries[0].marginTop);
                float padBottom = Mathf.Max(m_PadBottom, entries[entries.Count - 1].marginBottom);
                y += padTop;
                height -= padBottom + padTop;
            }
            float available = height - spacing * (entries.Count - 1);
            float t = 0f;
            if (m_ChildMinHeight != m_ChildMaxHeight)
                t = Mathf.Clamp((available - m_ChildMinHeight) / (m_ChildMaxHeight - m_ChildMinHeight), 0f,
                                1f);
            float extra = 0f;
            if (available > m_ChildMaxHeight && m_StretchableCountY > 0)
                extra = (available - m_ChildMaxHeight) / m_StretchableCountY;
            int lastMargin = 0;
            bool first = true;
            for (int i = 0; i < count; ++i)
            {
                LayoutEntry entry = items[i];
                float h =
                    entry.minHeight + (entry.maxHeight - entry.minHeight) * t + extra * entry.stretchHeight;
                if (spacer == null || (object)entry.style != spacer)
                {
                    int gap;
                    if (first)
                    {
                        gap = 0;
                        first = false;
                    }
                    else
                    {
                        gap = lastMargin > entry.marginTop ? lastMargin : entry.marginTop;
                    }
                    y += gap;
                    lastMargin = entry.marginBottom;
                }
                float atV = Mathf.Round(y);
                float sizeV = Mathf.Round(h);
                if (entry.plain)
                {
                    entry.rect.y = atV;
                    entry.rect.height = sizeV;
                }
                else
                    entry.PlaceVertically(atV, sizeV);
                y += h + spacing;
            }
            return;
        }
        if (m_Styled)
        {
            for (int i = 0; i < count; ++i)
            {
                LayoutEntry entry = items[i];
                float top = entry.marginTop > m_PadTop ? entry.marginTop : m_PadTop;
                float childHeight =
                    height - (entry.marginBottom > m_PadBottom ? entry.marginBottom : m_PadBottom) - top;
                float atV = y + top;
                float sizeV = entry.stretchHeight != 0
                                  ? childHeight
                                  : (childHeight < entry.minHeight
                                         ? entry.minHeight
                                         : (entry.maxHeight < childHeight ? entry.maxHeight : childHeight));
                if (entry.plain)
                {
                    entry.rect.y = atV;
                    entry.rect.height = sizeV;
                }
                else
                    entry.PlaceVertically(atV, sizeV);
            }
        }
        else
        {
            float y0 = y - marginTop;
            float h0 = height + marginVertical;
            for (int i = 0; i < count; ++i)
            {
                LayoutEntry entry = items[i];
                float childHeight = h0 - entry.marginVertical;
                float atV = y0 + entry.marginTop;
                float sizeV = entry.stretchHeight != 0
                                  ? childHeight
                                  : (childHeight < entry.minHeight
                                         ? entry.minHeight
                                         : (entry.maxHeight < childHeight ? entry.maxHeight : childHeight));
                if (entry.plain)
                {
                    entry.rect.y = atV;
                    entry.rect.height = sizeV;
                }
                else
                    entry.PlaceVertically(atV, sizeV);
            }
        }
    }

    public override string ToString()
    {
        string text = base.ToString() + " [" + m_ChildMinHeight + "]\n";
        debugIndent += 4;
        foreach (LayoutEntry entry in entries)
            text += entry.ToString() + "\n";
        debugIndent -= 4;
        return text + Indent() + "]";
    }
}
}
