using System;

namespace Gestures
{
// The eight directions a motion is classified into; flags so that callers can accept several.
[Flags]
public enum CompassDirection
{
    None = 0,
    Right = 1,
    Left = 2,
    Up = 4,
    Down = 8,
    UpLeft = 0x10,
    UpRight = 0x20,
    DownRight = 0x40,
    DownLeft = 0x80,
}
}
