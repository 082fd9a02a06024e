namespace VornaEngine
{
// Priority of the background loading thread.
public enum ThreadPriority
{
    Low = 0,
    BelowNormal = 1,
    Normal = 2,
    High = 4,
}
}
