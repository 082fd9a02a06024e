using System.Collections.Generic;
using NUnit.Framework;
using VornaEngine;

namespace VornaTest.Tests
{
[TestFixture]
public class TestRunnerTests
{
    readonly Scene scene = new Scene();
    TestRunner runner;
    TestComponent test;

    [SetUp]
    public void MakeARunnerWithACurrentTest()
    {
        runner = scene.Make("Runner").AddComponent<TestRunner>();
        test = scene.Make("Current").AddComponent<TestComponent>();
        runner.currentTest = test;
        runner.runnerState = RunnerState.Running;
    }

    [TearDown]
    public void DestroyWhatWasMade()
    {
        runner.currentTest = null;
        scene.DestroyAll();
    }

    const int Log = 3;
    const int Exception = 4;

    [Test]
    public void ThePassAndFailPrefixesDecide()
    {
        runner.LogHandler("something said", "", Log);
        Assert.AreEqual(RunnerState.Running, runner.runnerState);
        runner.LogHandler("IntegrationTest Pass: Current", "", Log);
        Assert.AreEqual(RunnerState.Passed, runner.runnerState);
        runner.LogHandler("IntegrationTest Fail: Current", "", Log);
        Assert.AreEqual(RunnerState.Failed, runner.runnerState);
        runner.LogHandler("IntegrationTest Pass: Current", "", 2);
        Assert.AreEqual(RunnerState.Failed, runner.runnerState, "only ordinary entries carry verdicts");
        Assert.AreEqual("something said\nIntegrationTest Pass: Current\nIntegrationTest Fail: Current\n" +
                            "IntegrationTest Pass: Current\n",
                        runner.testMessages);
    }

    [Test]
    public void AnUnexpectedExceptionAfterAPassFailsTheTest()
    {
        runner.LogHandler("IntegrationTest Pass: Current", "", Log);
        runner.LogHandler("NullReferenceException: gone", "Game.Script.Update ()\n", Exception);
        Assert.AreEqual(RunnerState.ExceptionLogged, runner.runnerState);
        Assert.AreEqual("Game.Script.Update ()\n", runner.stackTrace);
    }

    [Test]
    public void AnExpectedExceptionIsNotedAndPassesOnlyWhenAskedTo()
    {
        test.expectException = true;
        test.expectedExceptions = "System.Exception";
        runner.LogHandler("ArgumentException: wrong", "trace", Exception);
        Assert.AreEqual(RunnerState.Running, runner.runnerState, "still needs a pass message");
        StringAssert.Contains("ArgumentException was expected", runner.testMessages);
        Assert.AreEqual("", runner.stackTrace);
        test.succeedOnExpectedException = true;
        runner.LogHandler("ArgumentException: wrong", "trace", Exception);
        Assert.AreEqual(RunnerState.Passed, runner.runnerState);
        runner.currentTest = null;
        runner.LogHandler("ArgumentException: between tests", "trace", Exception);
        Assert.AreEqual(RunnerState.ExceptionLogged, runner.runnerState);
    }

    TestResult Finished(string name, TestResultState state)
    {
        TestResult result = new TestResult(scene.Make(name));
        result.resultState = state;
        return result;
    }

    [Test]
    public void TheSummaryEndsWithThePassedAndFailedCounts()
    {
        runner.testResults = new List<TestResult> {
            Finished("A", TestResultState.Success), Finished("B", TestResultState.Failed),
            Finished("C", TestResultState.Timeout), Finished("D", TestResultState.FailedWithException),
            Finished("E", TestResultState.Ignored), Finished("F", TestResultState.Success),
        };
        using (LogRecorder log = new LogRecorder())
        {
            runner.PrintSummary();
            Assert.AreEqual(3, log.entries.Count);
            Assert.AreEqual("Failed tests: B, C, D", log.entries[0].message);
            Assert.AreEqual("Ignored tests: E", log.entries[1].message);
            string[] lines = log.entries[2].message.Split('\n');
            Assert.AreEqual("1 ignored", lines[lines.Length - 2]);
            Assert.AreEqual("2 passed, 3 failed", lines[lines.Length - 1]);
        }
        runner.testResults = new List<TestResult>();
        using (LogRecorder log = new LogRecorder())
        {
            runner.PrintSummary();
            Assert.AreEqual(1, log.entries.Count);
            StringAssert.EndsWith("\n0 passed, 0 failed", log.entries[0].message);
        }
    }

    [Test]
    public void GroupsStandForTheirTestsAndEachTestIsRunOnce()
    {
        TestComponent group = scene.Make("Group").AddComponent<TestComponent>();
        TestComponent inner = scene.Make("Inner", group.gameObject).AddComponent<TestComponent>();
        TestComponent subGroup = scene.Make("Sub", group.gameObject).AddComponent<TestComponent>();
        TestComponent deep = scene.Make("Deep", subGroup.gameObject).AddComponent<TestComponent>();
        inner.gameObject.SetActive(false);
        List<ITestComponent> expanded =
            TestRunner.ExpandGroups(new List<ITestComponent> { inner, group, test });
        CollectionAssert.AreEqual(new ITestComponent[] { inner, deep, test }, expanded);
    }
}
}
