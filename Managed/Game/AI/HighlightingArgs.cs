using System;

namespace AI
{
// Highlighting of the AI sides was switched on (a tech tree raises it only with true).
public class HighlightingArgs : EventArgs
{
    public HighlightingArgs(bool value)
    {
        Value = value;
    }

    public bool Value { get; set; }
}
}
