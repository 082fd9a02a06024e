namespace VornaEngine
{
// Style bits of a font's glyphs.
public enum FontStyle
{
    Normal = 0,
    Bold = 1,
    Italic = 2,
    BoldAndItalic = 3,
}
}
