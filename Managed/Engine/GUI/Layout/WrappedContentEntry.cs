namespace VornaEngine
{
// The entry of a control whose style wraps text: its width limits come from the style, its
// height from the style at the width it was placed at (so widths are placed before heights are
// measured). The content is copied, as the controls pass shared ones; a Layout pass that takes
// the entry again copies into the same content.
internal sealed class WrappedContentEntry : LayoutEntry
{
    readonly GUIContent content = new GUIContent();
    float fixedMinHeight;
    float fixedMaxHeight;

    public WrappedContentEntry(GUIStyle style, GUIContent content, LayoutOption[] options)
        : base(0f, 0f, 0f, 0f, style)
    {
        measure = new ContentMeasure();
        Take(content, options);
    }

    internal void Reuse(GUIStyle style, GUIContent content, LayoutOption[] options)
    {
        ResetLimits(0f, 0f, 0f, 0f);
        this.style = style ?? GUIStyle.none;
        Take(content, options);
    }

    void Take(GUIContent content, LayoutOption[] options)
    {
        this.content.CopyFrom(content);
        ApplyLayoutOptions(options);
        fixedMinHeight = minHeight;
        fixedMaxHeight = maxHeight;
    }

    public override void MeasureWidth()
    {
        if (minWidth != 0f && maxWidth != 0f)
            return;
        float min, max;
        measure.MinMaxWidth(content, style, out min, out max);
        if (minWidth == 0f)
            minWidth = min;
        if (maxWidth == 0f)
            maxWidth = max;
    }

    public override void MeasureHeight()
    {
        if (fixedMinHeight != 0f && fixedMaxHeight != 0f)
            return;
        float h = measure.Height(content, style, rect.width);
        minHeight = fixedMinHeight != 0f ? fixedMinHeight : h;
        maxHeight = fixedMaxHeight != 0f ? fixedMaxHeight : h;
    }
}
}
