using System;

namespace VornaEngine
{
// One rectangle of the automatic layout: its size limits, stretch factors and the style whose
// margin, fixed size and stretch flags it follows. The margin is copied when the style is taken,
// so measuring and placing read fields rather than the style's record. Groups measure and place their entries
// at the end of the Layout event; the later events hand the rectangles back in call order.
internal class LayoutEntry
{
    public float minWidth;
    public float maxWidth;
    public float minHeight;
    public float maxHeight;
    public Rect rect = new Rect(0f, 0f, 0f, 0f);
    public int stretchWidth;
    public int stretchHeight;
    public int marginLeft;
    public int marginRight;
    public int marginTop;
    public int marginBottom;
    GUIStyle m_Style = GUIStyle.none;
    // An entry of this class itself: measuring does nothing and placing only stores the
    // rectangle, so its group does both inline.
    internal readonly bool plain;
    // Neither a plain entry nor a plain group, which the walks of the outermost group take in
    // their loops: its group calls its own passes.
    internal readonly bool calledByGroup;
    // The content's last measures, for an entry made for a content; kept when the entry is taken
    // again.
    internal ContentMeasure measure;

    internal static int debugIndent;

    public LayoutEntry(float minWidth, float maxWidth, float minHeight, float maxHeight, GUIStyle style)
        : this(minWidth, maxWidth, minHeight, maxHeight, style ?? GUIStyle.none, null)
    {
    }

    public LayoutEntry(float minWidth, float maxWidth, float minHeight, float maxHeight, GUIStyle style,
                       LayoutOption[] options)
    {
        this.minWidth = minWidth;
        this.maxWidth = maxWidth;
        this.minHeight = minHeight;
        this.maxHeight = maxHeight;
        Type type = GetType();
        plain = type == typeof(LayoutEntry);
        calledByGroup = !plain && type != typeof(LayoutGroupEntry);
        this.style = style;
        ApplyLayoutOptions(options);
    }

    // Back to what the constructor with these arguments makes: the next Layout pass takes the
    // entry again instead of making one.
    internal void Reuse(float minWidth, float maxWidth, float minHeight, float maxHeight, GUIStyle style,
                        LayoutOption[] options)
    {
        ResetLimits(minWidth, maxWidth, minHeight, maxHeight);
        this.style = style;
        ApplyLayoutOptions(options);
    }

    // The fields as the constructors find them before they take the style.
    protected void ResetLimits(float minWidth, float maxWidth, float minHeight, float maxHeight)
    {
        this.minWidth = minWidth;
        this.maxWidth = maxWidth;
        this.minHeight = minHeight;
        this.maxHeight = maxHeight;
        rect = new Rect(0f, 0f, 0f, 0f);
        stretchWidth = stretchHeight = 0;
        marginLeft = marginRight = marginTop = marginBottom = 0;
        m_Style = GUIStyle.none;
    }

    public GUIStyle style
    {
        get {
            return m_Style;
        }
        set {
            m_Style = value;
            AdoptStyle(value);
        }
    }

    public int marginHorizontal
    {
        get {
            return marginLeft + marginRight;
        }
    }

    public int marginVertical
    {
        get {
            return marginTop + marginBottom;
        }
    }

    protected virtual void AdoptStyle(GUIStyle style)
    {
        stretchWidth = style.fixedWidth == 0f && style.stretchWidth ? 1 : 0;
        stretchHeight = style.fixedHeight == 0f && style.stretchHeight ? 1 : 0;
        RectOffset margin = style.margin;
        marginLeft = margin.left;
        marginRight = margin.right;
        marginTop = margin.top;
        marginBottom = margin.bottom;
        m_Style = style;
    }

    public virtual void MeasureWidth()
    {
    }

    public virtual void MeasureHeight()
    {
    }

    public virtual void PlaceHorizontally(float x, float width)
    {
        rect.x = x;
        rect.width = width;
    }

    // The width placed, then the height measured: a height may hang on the widths placed in the
    // entry's own subtree.
    internal void PlaceHorizontallyThenMeasureHeight(float x, float width)
    {
        PlaceHorizontally(x, width);
        MeasureHeight();
    }

    public virtual void PlaceVertically(float y, float height)
    {
        rect.y = y;
        rect.height = height;
    }

    // Invalid casts of option values surface as they are: the options before stay applied.
    public virtual void ApplyLayoutOptions(LayoutOption[] options)
    {
        if (options == null)
            return;
        for (int i = 0; i < options.Length; ++i)
        {
            LayoutOption option = options[i];
            switch (option.kind)
            {
            case LayoutOptionKind.FixedWidth:
                minWidth = maxWidth = (float)option.value;
                stretchWidth = 0;
                break;
            case LayoutOptionKind.FixedHeight:
                minHeight = maxHeight = (float)option.value;
                stretchHeight = 0;
                break;
            case LayoutOptionKind.MinWidth:
                minWidth = (float)option.value;
                if (maxWidth < minWidth)
                    maxWidth = minWidth;
                break;
            case LayoutOptionKind.MaxWidth:
                maxWidth = (float)option.value;
                if (minWidth > maxWidth)
                    minWidth = maxWidth;
                stretchWidth = 0;
                break;
            case LayoutOptionKind.MinHeight:
                minHeight = (float)option.value;
                if (maxHeight < minHeight)
                    maxHeight = minHeight;
                break;
            case LayoutOptionKind.MaxHeight:
                maxHeight = (float)option.value;
                if (minHeight > maxHeight)
                    minHeight = maxHeight;
                stretchHeight = 0;
                break;
            case LayoutOptionKind.StretchWidth:
                stretchWidth = (int)option.value;
                break;
            case LayoutOptionKind.StretchHeight:
                stretchHeight = (int)option.value;
                break;
            }
        }
        if (maxWidth != 0f && maxWidth < minWidth)
            maxWidth = minWidth;
        if (maxHeight != 0f && maxHeight < minHeight)
            maxHeight = minHeight;
    }

    protected static string Indent()
    {
        return new string(' ', debugIndent);
    }

    public override string ToString()
    {
        return Indent() +
               FormatHelper.Format("{1}-{0} ({2}, {3}) - ({4}, {5}) ", style != null ? style.name : "<null>",
                                   GetType().Name, rect.x, rect.xMax, rect.y, rect.yMax) +
               "   -   W: " + minWidth + "-" + maxWidth + (stretchWidth != 0 ? "+" : "") +
               ", H: " + minHeight + "-" + maxHeight + (stretchHeight != 0 ? "+" : "");
    }
}
}
