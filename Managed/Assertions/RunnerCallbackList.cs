using System.Collections.Generic;

namespace VornaTest
{
// The runner's observers, told in the order they were added; an error in one ends the telling.
public class RunnerCallbackList : IRunnerCallback
{
    readonly List<IRunnerCallback> m_Callbacks = new List<IRunnerCallback>();

    public void Add(IRunnerCallback callback)
    {
        m_Callbacks.Add(callback);
    }

    public void Remove(IRunnerCallback callback)
    {
        m_Callbacks.Remove(callback);
    }

    public void RunStarted(string platform, List<TestResult> results)
    {
        foreach (IRunnerCallback callback in m_Callbacks)
            callback.RunStarted(platform, results);
    }

    public void RunFinished(List<TestResult> results)
    {
        foreach (IRunnerCallback callback in m_Callbacks)
            callback.RunFinished(results);
    }

    public void TestStarted(TestResult result)
    {
        foreach (IRunnerCallback callback in m_Callbacks)
            callback.TestStarted(result);
    }

    public void TestFinished(TestResult result)
    {
        foreach (IRunnerCallback callback in m_Callbacks)
            callback.TestFinished(result);
    }

    public void RunInterrupted(List<TestResult> notRun)
    {
        foreach (IRunnerCallback callback in m_Callbacks)
            callback.RunInterrupted(notRun);
    }
}
}
