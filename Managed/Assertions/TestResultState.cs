namespace VornaTest
{
// The outcome of one test of a run.
public enum TestResultState
{
    Success = 0,
    Failed = 1,
    Timeout = 2,
    NotRun = 3,
    FailedWithException = 4,
    Ignored = 5,
}
}
