using System;

// Whether the message dialog came (true) or went (false).
public class DialogShownArgs : EventArgs
{
    public bool shown { get; set; }
}
