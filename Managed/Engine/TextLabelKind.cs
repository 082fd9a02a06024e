namespace VornaEngine
{
// Names a TextLabelAttribute can carry.
public enum TextLabelKind
{
    None = 0,
    Title = 1,
    Caption = 2,
}
}
