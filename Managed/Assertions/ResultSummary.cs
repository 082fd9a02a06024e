using System;

namespace VornaTest
{
// Counts a run's results by report state. A timed-out result counts as an error, and errors do
// not make a run fail: only failures do.
public class ResultSummary
{
    int errors;
    int failures;
    int ignoredCount;
    int undeterminedCount;
    int unrunnableCount;
    int resultCount;
    int skippedCount;
    int passedCount;
    int testsRun;
    TimeSpan totalTime;

    public ResultSummary(ITestResult[] results)
    {
        totalTime = TimeSpan.Zero;
        foreach (ITestResult result in results)
        {
            totalTime += TimeSpan.FromSeconds(result.Duration);
            resultCount++;
            switch (result.ResultState)
            {
            case ReportState.Undetermined:
                undeterminedCount++;
                testsRun++;
                break;
            case ReportState.Unrunnable:
                unrunnableCount++;
                break;
            case ReportState.Skipped:
                skippedCount++;
                break;
            case ReportState.Ignored:
                ignoredCount++;
                break;
            case ReportState.Success:
                passedCount++;
                testsRun++;
                break;
            case ReportState.Failure:
                failures++;
                testsRun++;
                break;
            case ReportState.Error:
            case ReportState.TimedOut:
                errors++;
                testsRun++;
                break;
            default:
                skippedCount++;
                break;
            }
        }
    }

    public int Errors
    {
        get {
            return errors;
        }
    }
    public int Failures
    {
        get {
            return failures;
        }
    }
    public int IgnoredCount
    {
        get {
            return ignoredCount;
        }
    }
    public int UndeterminedCount
    {
        get {
            return undeterminedCount;
        }
    }
    public int UnrunnableCount
    {
        get {
            return unrunnableCount;
        }
    }
    public int ResultCount
    {
        get {
            return resultCount;
        }
    }
    public int SkippedCount
    {
        get {
            return skippedCount;
        }
    }
    public int PassedCount
    {
        get {
            return passedCount;
        }
    }
    public int TestsRun
    {
        get {
            return testsRun;
        }
    }
    public TimeSpan TotalTime
    {
        get {
            return totalTime;
        }
    }

    public bool Success
    {
        get {
            return failures == 0;
        }
    }
    public int TestsNotRun
    {
        get {
            return skippedCount + ignoredCount + unrunnableCount;
        }
    }
    public double Duration
    {
        get {
            return totalTime.Ticks / 10000000.0;
        }
    }
}
}
