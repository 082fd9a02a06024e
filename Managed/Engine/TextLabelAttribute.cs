using System;

namespace VornaEngine
{
// An attribute that carries one text.
public class TextLabelAttribute : Attribute
{
    readonly string m_Text;

    public TextLabelAttribute(TextLabelKind kind)
    {
        m_Text = kind.ToString();
    }

    public TextLabelAttribute(string text)
    {
        m_Text = text;
    }

    public override string ToString()
    {
        return m_Text;
    }
}
}
