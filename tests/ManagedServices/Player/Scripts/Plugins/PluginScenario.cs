using System;
using System.Collections;
using System.Collections.Generic;
using System.Text;
using Tavrix;

// The base of the plug-in scenarios: events logged as "event <name> <arguments>", counted by
// name, and waits for them that give up at the scenario's time limit.
public class PluginScenario : ScenarioScript
{
    readonly Dictionary<string, int> raised = new Dictionary<string, int>();

    protected int Raised(string name)
    {
        int count;
        return raised.TryGetValue(name, out count) ? count : 0;
    }

    protected void Event(string name, params object[] arguments)
    {
        raised[name] = Raised(name) + 1;
        StringBuilder line = new StringBuilder("event ").Append(name);
        foreach (object argument in arguments)
            line.Append(' ').Append(Describe(argument));
        Log(line.ToString());
    }

    // For a coroutine to yield: the engine's coroutines wait on a started coroutine, not on a
    // nested enumerator.
    protected VornaEngine.Coroutine WaitFor(Func<bool> condition, string what)
    {
        return StartCoroutine(Waiting(condition, what));
    }

    protected VornaEngine.Coroutine WaitForEvent(string name, int count = 1)
    {
        return WaitFor(() => Raised(name) >= count, name);
    }

    IEnumerator Waiting(Func<bool> condition, string what)
    {
        while (!condition())
        {
            if (VornaEngine.Time.time > timeLimit)
            {
                Log("gave up waiting for " + what);
                yield break;
            }
            yield return null;
        }
    }

    protected static string Describe(object value)
    {
        if (value == null)
            return "null";
        if (value is string)
            return "[" + value + "]";
        if (value is bool)
            return (bool)value ? "true" : "false";
        TvxError error = value as TvxError;
        if (error != null)
            return "error(" + error.Message + "|" + error.Domain + "|" + error.Code + "|" +
                   (error.Raw ? "raw" : "json") + ")";
        if (value is IDictionary<string, object> || value is IList<object>)
            return JsonFacade.Encode(value);
        return value.ToString();
    }
}
