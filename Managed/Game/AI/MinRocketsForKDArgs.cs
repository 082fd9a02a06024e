using System;

namespace AI
{
// An alliance's rocket total: its new value, or the value it will have once a strike's rockets
// leave the stock.
public class MinRocketsForKDArgs : EventArgs
{
    public MinRocketsForKDArgs(int value)
    {
        Value = value;
    }

    public int Value { get; set; }
}
}
