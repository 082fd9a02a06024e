namespace Services.Analytics
{
// The kind of an analytics hit; None while no hit is being built.
public enum AnalyticsHitType
{
    PageView = 0,
    ScreenView = 1,
    Event = 2,
    Transaction = 3,
    Item = 4,
    Social = 5,
    Exception = 6,
    Timing = 7,
    None = 8,
}
}
