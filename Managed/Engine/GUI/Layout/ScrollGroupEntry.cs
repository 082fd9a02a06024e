namespace VornaEngine
{
// The column behind a laid-out scroll view: it asks its parent for little room (at most 32 pixels
// in a scrolling direction, or what its options say) and, placed in less room than its content
// needs, keeps the content at its needed size, shows the horizontal bar when the width is short
// and records the content area's size for the scroll view.
internal sealed class ScrollGroupEntry : LayoutGroupEntry
{
    const float kMinimumScrollSize = 32f;

    public float measuredMinWidth, measuredMaxWidth, measuredMinHeight, measuredMaxHeight;
    public float clientWidth, clientHeight;
    public bool scrollHorizontally = true;
    public bool scrollVertically = true;
    public bool showHorizontalBar = false;
    public bool showVerticalBar = false;
    // The scroll view gives its bars' styles; until then the bars take no room.
    public GUIStyle horizontalBarStyle = GUIStyle.none;
    public GUIStyle verticalBarStyle = GUIStyle.none;

    internal override void Reuse()
    {
        base.Reuse();
        measuredMinWidth = measuredMaxWidth = measuredMinHeight = measuredMaxHeight = 0f;
        clientWidth = clientHeight = 0f;
        scrollHorizontally = scrollVertically = true;
        showHorizontalBar = showVerticalBar = false;
        horizontalBarStyle = verticalBarStyle = GUIStyle.none;
    }

    float HorizontalBarHeight()
    {
        return horizontalBarStyle.fixedHeight + horizontalBarStyle.margin.top;
    }

    float VerticalBarWidth()
    {
        return verticalBarStyle.fixedWidth + verticalBarStyle.margin.left;
    }

    public override void MeasureWidth()
    {
        float savedMin = minWidth;
        float savedMax = maxWidth;
        if (scrollHorizontally)
        {
            minWidth = 0f;
            maxWidth = 0f;
        }
        base.MeasureWidth();
        measuredMinWidth = minWidth;
        measuredMaxWidth = maxWidth;
        if (scrollHorizontally)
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
        if (scrollVertically)
        {
            minHeight = 0f;
            maxHeight = 0f;
        }
        base.MeasureHeight();
        measuredMinHeight = minHeight;
        measuredMaxHeight = maxHeight;
        if (showHorizontalBar)
        {
            float bar = HorizontalBarHeight();
            minHeight += bar;
            maxHeight += bar;
        }
        if (scrollVertically)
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
        if (showVerticalBar)
            inner -= VerticalBarWidth();
        if (scrollHorizontally && inner < measuredMinWidth)
        {
            showHorizontalBar = true;
            minWidth = measuredMinWidth;
            maxWidth = measuredMaxWidth;
            base.PlaceHorizontally(x, measuredMinWidth);
            rect.width = width;
            clientWidth = measuredMinWidth;
            return;
        }
        showHorizontalBar = false;
        if (scrollHorizontally)
        {
            minWidth = measuredMinWidth;
            maxWidth = measuredMaxWidth;
        }
        base.PlaceHorizontally(x, inner);
        rect.width = width;
        clientWidth = inner;
    }

    public override void PlaceVertically(float y, float height)
    {
        float inner = height;
        if (showHorizontalBar)
            inner -= HorizontalBarHeight();
        if (scrollVertically && inner < measuredMinHeight)
        {
            if (!showHorizontalBar && !showVerticalBar)
            {
                // The content now needs a vertical bar: its width is laid out again beside it.
                clientWidth = rect.width - VerticalBarWidth();
                if (clientWidth < measuredMinWidth)
                    clientWidth = measuredMinWidth;
                float outerWidth = rect.width;
                PlaceHorizontally(rect.x, clientWidth);
                MeasureHeight();
                rect.width = outerWidth;
            }
            float savedMin = minHeight;
            float savedMax = maxHeight;
            minHeight = measuredMinHeight;
            maxHeight = measuredMaxHeight;
            base.PlaceVertically(y, measuredMinHeight);
            minHeight = savedMin;
            maxHeight = savedMax;
            rect.height = height;
            clientHeight = measuredMinHeight;
            return;
        }
        if (scrollVertically)
        {
            minHeight = measuredMinHeight;
            maxHeight = measuredMaxHeight;
        }
        base.PlaceVertically(y, inner);
        rect.height = height;
        clientHeight = inner;
    }
}
}
