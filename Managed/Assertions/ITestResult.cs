namespace VornaTest
{
// One test's result as a report reads it.
public interface ITestResult
{
    ReportState ResultState { get; }
    string Message { get; }
    bool Executed { get; }
    string Name { get; }
    string FullName { get; }
    bool IsSuccess { get; }
    // Seconds.
    double Duration { get; }
    string StackTrace { get; }
}
}
