using System;
using System.Collections.Generic;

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
    public List<LayoutEntry> entries = new List<LayoutEntry>();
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

    public LayoutGroupEntry() : base(0f, 0f, 0f, 0f, GUIStyle.none)
    {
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

    static bool IsSpacer(LayoutEntry entry)
    {
        GUIStyle spacer = GUILayoutUtility.spacerStyleOrNull;
        return spacer != null && entry.style == spacer;
    }

    public override void MeasureWidth()
    {
        RectOffset padding = style.padding;
        if (entries.Count == 0)
        {
            maxWidth = minWidth = padding.horizontal;
            return;
        }
        m_ChildMinWidth = 0f;
        m_ChildMaxWidth = 0f;
        m_StretchableCountX = 0;
        bool first = true;
        int leftMargin = 0;
        int rightMargin = 0;
        if (isVertical)
        {
            foreach (LayoutEntry entry in entries)
            {
                entry.MeasureWidth();
                if (!IsSpacer(entry))
                {
                    if (first)
                    {
                        leftMargin = entry.marginLeft;
                        rightMargin = entry.marginRight;
                        first = false;
                    }
                    else
                    {
                        leftMargin = Mathf.Min(entry.marginLeft, leftMargin);
                        rightMargin = Mathf.Min(entry.marginRight, rightMargin);
                    }
                    m_ChildMinWidth = Mathf.Max(entry.minWidth + entry.marginHorizontal, m_ChildMinWidth);
                    m_ChildMaxWidth = Mathf.Max(entry.maxWidth + entry.marginHorizontal, m_ChildMaxWidth);
                }
                m_StretchableCountX += entry.stretchWidth;
            }
            m_ChildMinWidth -= leftMargin + rightMargin;
            m_ChildMaxWidth -= leftMargin + rightMargin;
        }
        else
        {
            int lastMargin = 0;
            foreach (LayoutEntry entry in entries)
            {
                entry.MeasureWidth();
                if (!IsSpacer(entry))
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
        if (style != GUIStyle.none || m_UserSpecifiedHeight)
        {
            padLeft = Mathf.Max(padding.left, leftMargin);
            padRight = Mathf.Max(padding.right, rightMargin);
        }
        else
        {
            marginLeft = leftMargin;
            marginRight = rightMargin;
        }
        minWidth = Mathf.Max(minWidth, m_ChildMinWidth + padLeft + padRight);
        if (maxWidth == 0f)
        {
            stretchWidth += m_StretchableCountX + (style.stretchWidth ? 1 : 0);
            maxWidth = m_ChildMaxWidth + padLeft + padRight;
        }
        else
        {
            stretchWidth = 0;
        }
        maxWidth = Mathf.Max(maxWidth, minWidth);
        if (style.fixedWidth != 0f)
        {
            maxWidth = minWidth = style.fixedWidth;
            stretchWidth = 0;
        }
    }

    public override void MeasureHeight()
    {
        RectOffset padding = style.padding;
        if (entries.Count == 0)
        {
            maxHeight = minHeight = padding.vertical;
            return;
        }
        m_ChildMinHeight = 0f;
        m_ChildMaxHeight = 0f;
        m_StretchableCountY = 0;
        bool first = true;
        int topMargin = 0;
        int bottomMargin = 0;
        if (isVertical)
        {
            int lastMargin = 0;
            foreach (LayoutEntry entry in entries)
            {
                entry.MeasureHeight();
                if (!IsSpacer(entry))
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
            foreach (LayoutEntry entry in entries)
            {
                entry.MeasureHeight();
                if (!IsSpacer(entry))
                {
                    if (first)
                    {
                        topMargin = entry.marginTop;
                        bottomMargin = entry.marginBottom;
                        first = false;
                    }
                    else
                    {
                        topMargin = Mathf.Min(entry.marginTop, topMargin);
                        bottomMargin = Mathf.Min(entry.marginBottom, bottomMargin);
                    }
                    m_ChildMinHeight = Mathf.Max(entry.minHeight, m_ChildMinHeight);
                    m_ChildMaxHeight = Mathf.Max(entry.maxHeight, m_ChildMaxHeight);
                }
                m_StretchableCountY += entry.stretchHeight;
            }
        }
        float padTop = 0f;
        float padBottom = 0f;
        if (style != GUIStyle.none || m_UserSpecifiedWidth)
        {
            padTop = Mathf.Max(padding.top, topMargin);
            padBottom = Mathf.Max(padding.bottom, bottomMargin);
        }
        else
        {
            marginTop = topMargin;
            marginBottom = bottomMargin;
        }
        minHeight = Mathf.Max(minHeight, m_ChildMinHeight + padTop + padBottom);
        if (maxHeight == 0f)
        {
            stretchHeight += m_StretchableCountY + (style.stretchHeight ? 1 : 0);
            maxHeight = m_ChildMaxHeight + padTop + padBottom;
        }
        else
        {
            stretchHeight = 0;
        }
        maxHeight = Mathf.Max(maxHeight, minHeight);
        if (style.fixedHeight != 0f)
        {
            maxHeight = minHeight = style.fixedHeight;
            stretchHeight = 0;
        }
    }

    public override void PlaceHorizontally(float x, float width)
    {
        base.PlaceHorizontally(x, width);
        if (resetCoords)
            x = 0f;
        RectOffset padding = style.padding;
        if (isVertical)
        {
            if (style != GUIStyle.none)
            {
                foreach (LayoutEntry entry in entries)
                {
                    float left = Mathf.Max(entry.marginLeft, padding.left);
                    float childX = x + left;
                    float childWidth = width - Mathf.Max(entry.marginRight, padding.right) - left;
                    entry.PlaceHorizontally(childX,
                                            entry.stretchWidth != 0
                                                ? childWidth
                                                : Mathf.Clamp(childWidth, entry.minWidth, entry.maxWidth));
                }
            }
            else
            {
                float x0 = x - marginLeft;
                float w0 = width + marginHorizontal;
                foreach (LayoutEntry entry in entries)
                {
                    float childWidth = w0 - entry.marginHorizontal;
                    entry.PlaceHorizontally(x0 + entry.marginLeft,
                                            entry.stretchWidth != 0
                                                ? childWidth
                                                : Mathf.Clamp(childWidth, entry.minWidth, entry.maxWidth));
                }
            }
            return;
        }
        if (style != GUIStyle.none)
        {
            float padLeft = padding.left;
            float padRight = padding.right;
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
        foreach (LayoutEntry entry in entries)
        {
            float w = Mathf.Lerp(entry.minWidth, entry.maxWidth, t) + extra * entry.stretchWidth;
            if (!IsSpacer(entry))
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
            entry.PlaceHorizontally(Mathf.Round(x), Mathf.Round(w));
            x += w + spacing;
        }
    }

    public override void PlaceVertically(float y, float height)
    {
        base.PlaceVertically(y, height);
        if (entries.Count == 0)
            return;
        if (resetCoords)
            y = 0f;
        RectOffset padding = style.padding;
        if (isVertical)
        {
            if (style != GUIStyle.none)
            {
                float padTop = Mathf.Max(padding.top, entries[0].marginTop);
                float padBottom = Mathf.Max(padding.bottom, entries[entries.Count - 1].marginBottom);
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
            foreach (LayoutEntry entry in entries)
            {
                float h = Mathf.Lerp(entry.minHeight, entry.maxHeight, t) + extra * entry.stretchHeight;
                if (!IsSpacer(entry))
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
                entry.PlaceVertically(Mathf.Round(y), Mathf.Round(h));
                y += h + spacing;
            }
            return;
        }
        if (style != GUIStyle.none)
        {
            foreach (LayoutEntry entry in entries)
            {
                float top = Mathf.Max(entry.marginTop, padding.top);
                float childHeight = height - Mathf.Max(entry.marginBottom, padding.bottom) - top;
                entry.PlaceVertically(y + top,
                                      entry.stretchHeight != 0
                                          ? childHeight
                                          : Mathf.Clamp(childHeight, entry.minHeight, entry.maxHeight));
            }
        }
        else
        {
            float y0 = y - marginTop;
            float h0 = height + marginVertical;
            foreach (LayoutEntry entry in entries)
            {
                float childHeight = h0 - entry.marginVertical;
                entry.PlaceVertically(y0 + entry.marginTop,
                                      entry.stretchHeight != 0
                                          ? childHeight
                                          : Mathf.Clamp(childHeight, entry.minHeight, entry.maxHeight));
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
