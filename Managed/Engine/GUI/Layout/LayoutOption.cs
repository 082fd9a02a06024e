namespace VornaEngine
{
// The kinds of size overrides a layout call takes.
internal enum LayoutOptionKind
{
    FixedWidth = 0,
    FixedHeight = 1,
    MinWidth = 2,
    MaxWidth = 3,
    MinHeight = 4,
    MaxHeight = 5,
    StretchWidth = 6,
    StretchHeight = 7,
    AlignStart = 8,
    AlignMiddle = 9,
    AlignEnd = 10,
    AlignJustify = 11,
    EqualSize = 12,
    Spacing = 13,
}

// One size override of a layout call: a kind and its value (a float for the widths and heights,
// an int for the stretch factors and the spacing). Immutable.
public sealed class LayoutOption
{
    internal readonly LayoutOptionKind kind;
    internal readonly object value;

    internal LayoutOption(LayoutOptionKind kind, object value)
    {
        this.kind = kind;
        this.value = value;
    }
}
}
