using System;
using Object = VornaEngine.Object;
using System.Collections;
using System.Collections.Generic;
using VornaEngine;

namespace VornaTest
{
// Runs every integration test of the level, one after another from the second frame on, and
// judges each from what it logs: the pass and fail messages of IntegrationTestApi, exceptions
// (failed assertions among them), its timeout, or all its assertion components having run. Then
// it logs a summary whose last line is "N passed, N failed" and goes on to the next level; after
// the last one a batch run (a bundle holding the batch-marker resource) writes the XML report
// into the documents folder and quits.
public class TestRunner : MonoBehaviour
{
    const string ResultsPathResource = "IntegrationTestsResultsPath.txt";
    const string BatchMarkerResource = "IntegrationTestsBatchRun.txt";
    const string RunnerObjectName = "TestRunner";
    const string RunnerCreated = "A test runner was created";
    const string StartedText = "Test started";
    const string PassedText = "Test passed";
    const string FailedText = "Test failed";
    const string ExceptionText = "Test failed with an unexpected exception";
    const string TimeoutText = "Test timed out";
    const string IgnoredText = "Test ignored";
    const string InterruptedText = "Test run interrupted";
    const string InterruptedMessage = "The run was interrupted before this test ended";
    const string ExcludedOnPlatform = " is not run on this platform";
    const string ExpectedExceptionNoted = " was expected";
    const string SummaryTitle = "Integration test run of the level ";
    const string IgnoredCountText = " ignored";
    const string PassedCountText = " passed, ";
    const string FailedCountText = " failed";
    const string FailedNames = "Failed tests: ";
    const string IgnoredNames = "Ignored tests: ";
    const string NameSeparator = ", ";
    const string ReportFileName = "TestResults.xml";
    const string ReportSuiteName = "IntegrationTests";

    static readonly FailureBoard s_Board = new FailureBoard();
    // Every level's results of this run, for the report.
    static readonly List<TestResult> s_RunResults = new List<TestResult>();

    public ITestComponent currentTest;
    public List<TestResult> testResults;
    public AssertionComponent[] assertionsToCheck;
    public string testMessages;
    public string stackTrace;
    public RunnerCallbackList callbacks;
    public TestHierarchy hierarchy;
    public double startTime;
    public bool readyToRun;
    public RunnerState runnerState;

    public TestRunner()
    {
        testResults = new List<TestResult>();
        callbacks = new RunnerCallbackList();
        testMessages = "";
        stackTrace = "";
    }

    public static FailureBoard Board
    {
        get { return s_Board; }
    }

    void Awake()
    {
        DisableAllTests();
    }

    void Start()
    {
        InitRunner(FindAllTests());
    }

    void Update()
    {
        if (readyToRun && Time.frameCount > 1)
        {
            readyToRun = false;
            StartCoroutine("RunTests");
        }
    }

    void OnGUI()
    {
        s_Board.Draw();
    }

    void OnDestroy()
    {
        if (currentTest != null)
        {
            testMessages += InterruptedMessage + AssertionTexts.MessageSeparator;
            LogMessage(InterruptedText);
            FinishTest(TestResultState.Failed);
        }
        if (hierarchy != null && hierarchy.HasTestsLeft())
        {
            List<ITestComponent> remaining = hierarchy.GetRemainingTests();
            List<TestResult> notRun = testResults.FindAll(r => remaining.Contains(r.TestComponent));
            callbacks.RunInterrupted(notRun);
        }
        Application.RegisterLogCallback(null);
    }

    public void InitRunner(List<ITestComponent> tests)
    {
        Application.RegisterLogCallback(LogHandler);
        List<ITestComponent> expanded = ExpandGroups(tests);
        testResults = new List<TestResult>();
        foreach (ITestComponent test in expanded)
            testResults.Add(new TestResult(test.gameObject));
        List<ITestComponent> components = new List<ITestComponent>();
        foreach (TestResult result in testResults)
            components.Add(result.TestComponent);
        hierarchy = new TestHierarchy(components);
        readyToRun = true;
    }

    // A group stands for the tests below it, sub-groups left out; each test is run once even
    // when it is listed both on its own and through its group.
    public static List<ITestComponent> ExpandGroups(List<ITestComponent> tests)
    {
        List<ITestComponent> expanded = new List<ITestComponent>();
        foreach (ITestComponent test in tests)
        {
            if (!test.IsTestGroup())
            {
                AddOnce(expanded, test);
                continue;
            }
            foreach (Component found in test.gameObject.GetComponentsRecursive(typeof(TestComponent), true))
            {
                TestComponent member = (TestComponent)found;
                if (member.Equals(test) || member.IsTestGroup())
                    continue;
                AddOnce(expanded, member);
            }
        }
        return expanded;
    }

    static void AddOnce(List<ITestComponent> list, ITestComponent test)
    {
        if (!list.Contains(test))
            list.Add(test);
    }

    // Log types as the engine numbers them: 3 an ordinary entry, 4 an exception.
    public void LogHandler(string message, string trace, int type)
    {
        testMessages += message + AssertionTexts.MessageSeparator;
        if (type == 4)
        {
            int colon = message.IndexOf(':');
            string exceptionType = colon >= 0 ? message.Substring(0, colon) : message;
            if (currentTest != null && currentTest.IsExceptionExpected(exceptionType))
            {
                testMessages += exceptionType + ExpectedExceptionNoted + AssertionTexts.MessageSeparator;
                if (currentTest.ShouldSucceedOnException())
                    runnerState = RunnerState.Passed;
            }
            else
            {
                runnerState = RunnerState.ExceptionLogged;
                stackTrace = trace;
            }
        }
        else if (type == 3)
        {
            if (message.StartsWith(AssertionTexts.PassPrefix, StringComparison.Ordinal))
                runnerState = RunnerState.Passed;
            if (message.StartsWith(AssertionTexts.FailPrefix, StringComparison.Ordinal))
                runnerState = RunnerState.Failed;
        }
    }

    public IEnumerator RunTests()
    {
        callbacks.RunStarted(Application.platform.ToString(), testResults);
        while (true)
        {
            if (!hierarchy.HasTestsLeft() && currentTest == null)
            {
                FinishTestRun();
                yield break;
            }
            if (currentTest == null)
                StartNewTest();
            if (currentTest != null && runnerState == RunnerState.Running)
            {
                if (assertionsToCheck != null && AllAssertionsChecked())
                {
                    IntegrationTestApi.Pass(currentTest.gameObject);
                    runnerState = RunnerState.Passed;
                }
                if (Time.time > startTime + currentTest.GetTimeout())
                    runnerState = RunnerState.TimedOut;
            }
            switch (runnerState)
            {
            case RunnerState.Passed:
                LogMessage(PassedText);
                FinishTest(TestResultState.Success);
                break;
            case RunnerState.Failed:
                LogMessage(FailedText);
                FinishTest(TestResultState.Failed);
                break;
            case RunnerState.ExceptionLogged:
                LogMessage(ExceptionText);
                FinishTest(TestResultState.FailedWithException);
                break;
            case RunnerState.TimedOut:
                LogMessage(TimeoutText);
                FinishTest(TestResultState.Timeout);
                break;
            case RunnerState.Ignored:
                LogMessage(IgnoredText);
                FinishTest(TestResultState.Ignored);
                break;
            }
            yield return null;
        }
    }

    bool AllAssertionsChecked()
    {
        foreach (AssertionComponent assertion in assertionsToCheck)
        {
            if (assertion.checksPerformed <= 0)
                return false;
        }
        return true;
    }

    public void StartNewTest()
    {
        testMessages = "";
        stackTrace = "";
        runnerState = RunnerState.Running;
        assertionsToCheck = null;
        startTime = Time.time;
        currentTest = hierarchy.GetNextTest();
        TestResult result = ResultOf(currentTest);
        if (result != null)
            result.isRunning = true;
        if (currentTest.ShouldSucceedOnAssertions())
        {
            List<AssertionComponent> enabled = new List<AssertionComponent>();
            foreach (AssertionComponent assertion in currentTest.gameObject.GetComponentsRecursive<AssertionComponent>())
            {
                if (assertion.enabled)
                    enabled.Add(assertion);
            }
            if (enabled.Count > 0)
                assertionsToCheck = enabled.ToArray();
        }
        if (currentTest.IsExcludedOnThisPlatform())
        {
            runnerState = RunnerState.Ignored;
            Debug.Log(currentTest.gameObject.name + ExcludedOnPlatform);
        }
        if (currentTest.IsIgnored())
            runnerState = RunnerState.Ignored;
        LogMessage(StartedText);
        callbacks.TestStarted(result);
    }

    public void FinishTest(TestResultState state)
    {
        hierarchy.FinishTest(currentTest);
        TestResult result = RunningResult();
        if (result != null)
        {
            result.resultState = state;
            result.isRunning = false;
            result.duration = Time.time - startTime;
            result.message = testMessages;
            result.stackTrace = stackTrace;
        }
        callbacks.TestFinished(result);
        currentTest = null;
        if (result != null && result.IsFailure)
            s_Board.Add(Application.loadedLevelName, result);
    }

    public void FinishTestRun()
    {
        if (IsBatchRun())
            WriteReport();
        PrintSummary();
        callbacks.RunFinished(testResults);
        LoadNextLevelOrQuit();
    }

    // The batch step: the report of every level run so far, in the documents folder. Test
    // machines read the user and machine facts; other builds never write them.
    void WriteReport()
    {
        s_RunResults.AddRange(testResults);
        new XmlResultWriter(ReportSuiteName, s_RunResults.ToArray(), Debug.isDebugBuild)
            .WriteToFile(Application.persistentDataPath, ReportFileName);
    }

    // The summary's last line is always "N passed, N failed", which test machines read.
    public void PrintSummary()
    {
        int passed = 0;
        List<string> failed = new List<string>();
        List<string> ignored = new List<string>();
        foreach (TestResult result in testResults)
        {
            if (result.IsSuccess)
                passed++;
            else if (result.IsFailure)
                failed.Add(result.Name);
            else if (result.IsIgnored)
                ignored.Add(result.Name);
        }
        string summary = SummaryTitle + Application.loadedLevelName;
        if (failed.Count > 0)
            Debug.Log(FailedNames + string.Join(NameSeparator, failed.ToArray()));
        if (ignored.Count > 0)
        {
            summary += "\n" + ignored.Count + IgnoredCountText;
            Debug.Log(IgnoredNames + string.Join(NameSeparator, ignored.ToArray()));
        }
        summary += "\n" + passed + PassedCountText + failed.Count + FailedCountText;
        Debug.Log(summary);
    }

    public void LoadNextLevelOrQuit()
    {
        if (Application.loadedLevel < Application.levelCount - 1)
        {
            Application.LoadLevel(Application.loadedLevel + 1);
            return;
        }
        s_Board.visible = true;
        if (IsBatchRun())
            Application.Quit();
    }

    public void LogMessage(string text)
    {
        TestComponent test = currentTest as TestComponent;
        if (test)
            Debug.Log(text + AssertionTexts.NameOpener + test.Name + AssertionTexts.NameCloser, test.gameObject);
        else
            Debug.Log(text);
    }

    public static string GetResultsPath()
    {
        TextAsset text = Resources.Load(WithoutExtension(ResultsPathResource)) as TextAsset;
        return text != null ? text.text : Application.dataPath;
    }

    public static bool IsBatchRun()
    {
        return Resources.Load(WithoutExtension(BatchMarkerResource)) != null;
    }

    static string WithoutExtension(string resource)
    {
        int dot = resource.LastIndexOf('.');
        return dot >= 0 ? resource.Substring(0, dot) : resource;
    }

    // The one runner of the level, made when there is none; several mean a broken level, so all
    // of them go and there is none.
    public static TestRunner GetInstance()
    {
        Object[] found = Resources.FindObjectsOfTypeAll(typeof(TestRunner));
        if (found.Length > 1)
        {
            foreach (Object runner in found)
                DestroyImmediate(((TestRunner)runner).gameObject);
            return null;
        }
        if (found.Length == 1)
            return (TestRunner)found[0];
        return Create();
    }

    public static TestRunner Create()
    {
        GameObject holder = new GameObject(RunnerObjectName);
        TestRunner runner = holder.AddComponent<TestRunner>();
        runner.hideFlags = (HideFlags)8;
        Debug.Log(RunnerCreated);
        return runner;
    }

    public static List<ITestComponent> FindAllTests()
    {
        List<ITestComponent> tests = new List<ITestComponent>();
        foreach (Object found in Resources.FindObjectsOfTypeAll(typeof(TestComponent)))
            tests.Add((TestComponent)found);
        return tests;
    }

    public static void DisableAllTests()
    {
        foreach (ITestComponent test in FindAllTests())
            test.EnableTest(false);
    }

    // Queries of test tools; the game never asks them.
    public bool IsRunningInEditor()
    {
        return false;
    }

    public bool IsPausedOnFailure()
    {
        return false;
    }

    TestResult ResultOf(ITestComponent test)
    {
        foreach (TestResult result in testResults)
        {
            if (Equals(result.TestComponent, test))
                return result;
        }
        return null;
    }

    TestResult RunningResult()
    {
        foreach (TestResult result in testResults)
        {
            if (result.isRunning)
                return result;
        }
        return null;
    }
}
}
