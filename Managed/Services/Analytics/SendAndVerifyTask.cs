using System.Collections;

namespace Services.Analytics
{
// One hit sent as a resumable task: it holds the client and the hit text, and puts the hit back
// into the client's cache when the answer is wrong.
public sealed class SendAndVerifyTask : IEnumerator
{
    public readonly AnalyticsClient client;
    public readonly string text;
    readonly IEnumerator steps;

    public SendAndVerifyTask(AnalyticsClient client, string text)
    {
        this.client = client;
        this.text = text;
        steps = client.SendAndVerifySteps(text);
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
