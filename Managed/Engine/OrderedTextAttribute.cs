using System;

namespace VornaEngine
{
// A text with an order number; nothing in the player reads it.
public sealed class OrderedTextAttribute : Attribute
{
    public string text;
    public int order;

    public OrderedTextAttribute(string text)
    {
        this.text = text;
        order = 0;
    }
}
}
