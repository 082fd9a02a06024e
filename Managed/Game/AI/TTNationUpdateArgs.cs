using System;

namespace AI
{
// What changed in a tech tree that its nations copy or show: 0 the capacity, 1 the countdown
// start, 2 the details were made visible.
public class TTNationUpdateArgs : EventArgs
{
    public const int CapacityChanged = 0;
    public const int CountdownStartChanged = 1;
    public const int DetailsShown = 2;

    public TTNationUpdateArgs(int value)
    {
        Value = value;
    }

    public int Value { get; set; }
}
}
