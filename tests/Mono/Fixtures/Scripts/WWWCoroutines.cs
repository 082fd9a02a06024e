using System.Collections;
using VornaEngine;

namespace CoroutineScripts
{
// Coroutines that wait for downloads.
public class WWWCoroutineHost : MonoBehaviour
{
    public IEnumerator Download(string name, string url)
    {
        WWW www = new WWW(url);
        Trace.Add(name + " start");
        yield return www;
        Trace.Add(name + " resumed " + (www.error ?? www.text));
        www.Dispose();
    }

    public IEnumerator Wait(string name, WWW www)
    {
        Trace.Add(name + " start");
        yield return www;
        Trace.Add(name + " resumed done=" + www.isDone);
    }
}
}
