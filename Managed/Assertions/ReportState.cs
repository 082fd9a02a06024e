namespace VornaTest
{
// A result's state as test reports name it.
public enum ReportState
{
    Undetermined = 0,
    Unrunnable = 1,
    Skipped = 2,
    Ignored = 3,
    Success = 4,
    Failure = 5,
    Error = 6,
    TimedOut = 7,
}
}
