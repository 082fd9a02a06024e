namespace VornaTest
{
// The test runner's verdict on the current test so far.
public enum RunnerState
{
    Running = 0,
    Passed = 1,
    Failed = 2,
    ExceptionLogged = 3,
    TimedOut = 4,
    Ignored = 5,
}
}
