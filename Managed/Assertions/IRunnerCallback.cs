using System.Collections.Generic;

namespace VornaTest
{
// An observer of a test run.
public interface IRunnerCallback
{
    void RunStarted(string platform, List<TestResult> results);
    void RunFinished(List<TestResult> results);
    void TestStarted(TestResult result);
    void TestFinished(TestResult result);
    // The results of the tests that did not run.
    void RunInterrupted(List<TestResult> notRun);
}
}
