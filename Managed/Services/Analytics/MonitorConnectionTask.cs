using System.Collections;
using VornaEngine;

namespace Services.Analytics
{
// The analytics client's connectivity monitor as a resumable task: it holds the client and the
// reachability it last saw, and runs the client's monitor steps.
public sealed class MonitorConnectionTask : IEnumerator
{
    public readonly AnalyticsClient client;
    public NetworkReachability seen;
    readonly IEnumerator steps;

    public MonitorConnectionTask(AnalyticsClient client)
    {
        this.client = client;
        seen = Application.internetReachability;
        steps = client.MonitorConnectionSteps(this);
    }

    public object Current
    {
        get {
            return steps.Current;
        }
    }

    public bool MoveNext()
    {
        return steps.MoveNext();
    }

    public void Reset()
    {
        steps.Reset();
    }
}
}
