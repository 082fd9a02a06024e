namespace VornaEngine
{
// The entry of a control whose style wraps text: its width limits come from the style, its
// height from the style at the width it was placed at (so widths are placed before heights are
// measured).
internal sealed class WrappedContentEntry : LayoutEntry
{
    readonly GUIContent m_Content;
    readonly float m_FixedMinHeight;
    readonly float m_FixedMaxHeight;

    public WrappedContentEntry(GUIStyle style, GUIContent content, LayoutOption[] options)
        : base(0f, 0f, 0f, 0f, style)
    {
        m_Content = new GUIContent(content);
        ApplyLayoutOptions(options);
        m_FixedMinHeight = minHeight;
        m_FixedMaxHeight = maxHeight;
    }

    public override void MeasureWidth()
    {
        if (minWidth != 0f && maxWidth != 0f)
            return;
        float min, max;
        style.CalcMinMaxWidth(m_Content, out min, out max);
        if (minWidth == 0f)
            minWidth = min;
        if (maxWidth == 0f)
            maxWidth = max;
    }

    public override void MeasureHeight()
    {
        if (m_FixedMinHeight != 0f && m_FixedMaxHeight != 0f)
            return;
        float h = style.CalcHeight(m_Content, rect.width);
        minHeight = m_FixedMinHeight != 0f ? m_FixedMinHeight : h;
        maxHeight = m_FixedMaxHeight != 0f ? m_FixedMaxHeight : h;
    }
}
}
