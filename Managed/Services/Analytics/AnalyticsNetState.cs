namespace Services.Analytics
{
// What the connectivity monitor knows of the collection endpoint. While it is not Verified, a
// client with an offline cache keeps its hits in the cache.
public enum AnalyticsNetState
{
    Offline = 0,
    Unverified = 1,
    ProbeFailed = 2,
    ProbeMismatch = 3,
    Verified = 4,
}
}
