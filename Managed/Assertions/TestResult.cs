using System;
using VornaEngine;

namespace VornaTest
{
// The result of one integration test: NotRun until its test finishes. The names are kept from
// the last time the game object existed, so a report written after a level load still names it.
public class TestResult : ITestResult, IComparable<TestResult>
{
    const string UnknownStateMessage = "No report state for the result state ";

    public GameObject gameObject;
    ITestComponent testComponent;
    public string name;
    public string message;
    public string stackTrace;
    public TestResultState resultState;
    public double duration;
    public bool isRunning;
    public int id;
    string fullName;

    public TestResult(GameObject gameObject)
    {
        id = gameObject.GetObjectInstanceID();
        resultState = TestResultState.NotRun;
        this.gameObject = gameObject;
        message = "";
        stackTrace = "";
        RefreshNames();
    }

    public ITestComponent TestComponent
    {
        get {
            if (testComponent == null && gameObject != null)
                testComponent = gameObject.GetComponent<TestComponent>();
            return testComponent;
        }
    }

    public void Reset()
    {
        resultState = TestResultState.NotRun;
        duration = 0;
        message = "";
        stackTrace = "";
        isRunning = false;
    }

    void RefreshNames()
    {
        if (gameObject == null)
            return;
        name = gameObject.name;
        string path = name;
        for (Transform parent = gameObject.transform.parent; parent != null; parent = parent.parent)
            path = parent.gameObject.name + AssertionTexts.MemberSeparator + path;
        fullName = path;
    }

    public string Name
    {
        get {
            RefreshNames();
            return name;
        }
    }

    // The names of the game object's ancestors, top first, and its own, dotted.
    public string FullName
    {
        get {
            RefreshNames();
            return fullName;
        }
    }

    public ReportState ResultState
    {
        get {
            switch (resultState)
            {
            case TestResultState.Success:
                return ReportState.Success;
            case TestResultState.Failed:
                return ReportState.Failure;
            case TestResultState.Timeout:
                return ReportState.TimedOut;
            case TestResultState.NotRun:
                return ReportState.Skipped;
            case TestResultState.FailedWithException:
                return ReportState.Error;
            case TestResultState.Ignored:
                return ReportState.Ignored;
            default:
                throw new Exception(UnknownStateMessage + resultState);
            }
        }
    }

    public string Message
    {
        get {
            return message;
        }
    }

    public bool Executed
    {
        get {
            return resultState != TestResultState.NotRun;
        }
    }

    public bool IsSuccess
    {
        get {
            return resultState == TestResultState.Success;
        }
    }

    public double Duration
    {
        get {
            return duration;
        }
    }

    public string StackTrace
    {
        get {
            return stackTrace;
        }
    }

    public bool IsIgnored
    {
        get {
            return resultState == TestResultState.Ignored;
        }
    }

    public bool IsFailure
    {
        get {
            return resultState == TestResultState.Failed ||
                   resultState == TestResultState.FailedWithException ||
                   resultState == TestResultState.Timeout;
        }
    }

    public override bool Equals(object other)
    {
        TestResult result = other as TestResult;
        if (result != null)
            return result.GetHashCode() == GetHashCode();
        return ReferenceEquals(other, this);
    }

    public override int GetHashCode()
    {
        return id;
    }

    public int CompareTo(TestResult other)
    {
        int byName = string.Compare(Name, other.Name, StringComparison.CurrentCulture);
        if (byName != 0)
            return byName;
        return id.CompareTo(other.id);
    }
}
}
