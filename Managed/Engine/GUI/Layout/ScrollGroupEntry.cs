namespace VornaEngine
{
// The column behind a laid-out scroll view: it asks its parent for little room (at most 32 pixels
// in a scrolling direction, or what its options say) and, placed in less room than its content
// needs, keeps the content at its needed size, shows the horizontal bar when the width is short
// and records the content area's size for the scroll view.
internal sealed class ScrollGroupEntry : LayoutGroupEntry
{
    const float kMinimumScrollSize = 32f;

    public float calcMinWidth, calcMaxWidth, calcMinHeight, calcMaxHeight;
    public float clientWidth, clientHeight;
    public bool allowHorizontalScroll = true;
    public bool allowVerticalScroll = true;
    public bool needsHorizontalScrollbar = false;
    public bool needsVerticalScrollbar = false;
    // The scroll view gives its bars' styles; until then the bars take no room.
    public GUIStyle horizontalScrollbar = GUIStyle.none;
    public GUIStyle verticalScrollbar = GUIStyle.none;

    internal override void Reuse()
    {
        base.Reuse();
        calcMinWidth = calcMaxWidth = calcMinHeight = calcMaxHeight = 0f;
        clientWidth = clientHeight = 0f;
        allowHorizontalScroll = allowVerticalScroll = true;
        needsHorizontalScrollbar = needsVerticalScrollbar = false;
        horizontalScrollbar = verticalScrollbar = GUIStyle.none;
    }

    float HorizontalBarHeight()
    {
        return horizontalScrollbar.fixedHeight + horizontalScrollbar.margin.top;
    }

    float VerticalBarWidth()
    {
        return verticalScrollbar.fixedWidth + verticalScrollbar.margin.left;
    }

    public override void MeasureWidth()
    {
        float savedMin = minWidth;
        float savedMax = maxWidth;
        if (allowHorizontalScroll)
        {
            minWidth = 0f;
            maxWidth = 0f;
        }
        base.MeasureWidth();
        calcMinWidth = minWidth;
        calcMaxWidth = maxWidth;
        if (allowHorizontalScroll)
        {
            if (minWidth > kMinimumScrollSize)
                minWidth = kMinimumScrollSize;
            if (savedMin != 0f)
                minWidth = savedMin;
            if (savedMax != 0f)
            {
                maxWidth = savedMax;
                stretchWidth = 0;
            }
        }
    }

    public override void MeasureHeight()
    {
        float savedMin = minHeight;
        float savedMax = maxHeight;
        if (allowVerticalScroll)
        {
            minHeight = 0f;
            maxHeight = 0f;
        }
        base.MeasureHeight();
        calcMinHeight = minHeight;
        calcMaxHeight = maxHeight;
        if (needsHorizontalScrollbar)
        {
            float bar = HorizontalBarHeight();
            minHeight += bar;
            maxHeight += bar;
        }
        if (allowVerticalScroll)
        {
            if (minHeight > kMinimumScrollSize)
                minHeight = kMinimumScrollSize;
            if (savedMin != 0f)
                minHeight = savedMin;
            if (savedMax != 0f)
            {
                maxHeight = savedMax;
                stretchHeight = 0;
            }
        }
    }

    public override void PlaceHorizontally(float x, float width)
    {
        float inner = width;
        if (needsVerticalScrollbar)
            inner -= VerticalBarWidth();
        if (allowHorizontalScroll && inner < calcMinWidth)
        {
            needsHorizontalScrollbar = true;
            minWidth = calcMinWidth;
            maxWidth = calcMaxWidth;
            base.PlaceHorizontally(x, calcMinWidth);
            rect.width = width;
            clientWidth = calcMinWidth;
            return;
        }
        needsHorizontalScrollbar = false;
        if (allowHorizontalScroll)
        {
            minWidth = calcMinWidth;
            maxWidth = calcMaxWidth;
        }
        base.PlaceHorizontally(x, inner);
        rect.width = width;
        clientWidth = inner;
    }

    public override void PlaceVertically(float y, float height)
    {
        float inner = height;
        if (needsHorizontalScrollbar)
            inner -= HorizontalBarHeight();
        if (allowVerticalScroll && inner < calcMinHeight)
        {
            if (!needsHorizontalScrollbar && !needsVerticalScrollbar)
            {
                // The content now needs a vertical bar: its width is laid out again beside it.
                clientWidth = rect.width - VerticalBarWidth();
                if (clientWidth < calcMinWidth)
                    clientWidth = calcMinWidth;
                float outerWidth = rect.width;
                PlaceHorizontally(rect.x, clientWidth);
                MeasureHeight();
                rect.width = outerWidth;
            }
            float savedMin = minHeight;
            float savedMax = maxHeight;
            minHeight = calcMinHeight;
            maxHeight = calcMaxHeight;
            base.PlaceVertically(y, calcMinHeight);
            minHeight = savedMin;
            maxHeight = savedMax;
            rect.height = height;
            clientHeight = calcMinHeight;
            return;
        }
        if (allowVerticalScroll)
        {
            minHeight = calcMinHeight;
            maxHeight = calcMaxHeight;
        }
        base.PlaceVertically(y, inner);
        rect.height = height;
        clientHeight = inner;
    }
}
}
