// The axis an AxisAngleLimiter holds.
public enum LimitAxis
{
    AxisX = 0,
    AxisY = 1,
    AxisZ = 2,
}
