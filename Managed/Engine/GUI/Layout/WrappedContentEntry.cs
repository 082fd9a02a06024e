namespace VornaEngine
{
// The entry of a control whose style wraps text: its width limits come from the style, its
// height from the style at the width it was placed at (so widths are placed before heights are
// measured). The content is copied, as the controls pass shared ones; a Layout pass that takes
// the entry again copies into the same content.
internal sealed class WrappedContentEntry : LayoutEntry
{
    readonly GUIContent m_Content = new GUIContent();
    float m_FixedMinHeight;
    float m_FixedMaxHeight;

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
        m_Content.CopyFrom(content);
        ApplyLayoutOptions(options);
        m_FixedMinHeight = minHeight;
        m_FixedMaxHeight = maxHeight;
    }

    public override void MeasureWidth()
    {
        if (minWidth != 0f && maxWidth != 0f)
            return;
        float min, max;
        measure.MinMaxWidth(m_Content, style, out min, out max);
        if (minWidth == 0f)
            minWidth = min;
        if (maxWidth == 0f)
            maxWidth = max;
    }

    public override void MeasureHeight()
    {
        if (m_FixedMinHeight != 0f && m_FixedMaxHeight != 0f)
            return;
        float h = measure.Height(m_Content, style, rect.width);
        minHeight = m_FixedMinHeight != 0f ? m_FixedMinHeight : h;
        maxHeight = m_FixedMaxHeight != 0f ? m_FixedMaxHeight : h;
    }
}
}
