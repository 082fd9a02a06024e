using System;

// The nation dialog's new interaction mode, raised after a tap changed it.
public class ModeChangedArgs : EventArgs
{
    public ModeChangedArgs(int mode)
    {
        Mode = mode;
    }

    public int Mode { get; set; }
}
