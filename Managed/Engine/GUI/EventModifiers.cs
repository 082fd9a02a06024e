using System;

namespace VornaEngine
{
// The keys held with an event; the first four have key-description prefixes (# ^ & %).
[Flags]
public enum EventModifiers
{
    None = 0,
    Shift = 1,
    Control = 2,
    Alt = 4,
    Command = 8,
    Numeric = 16,
    CapsLock = 32,
    FunctionKey = 64,
}
}
