using System.Collections;
using System.Collections.Generic;

// A state-bound behaviour with two states: "Walking" with an update, an entry coroutine and a
// plain exit method, and "Idle" with only a plain entry.
public class StateBoundProbe : StateBoundBehaviour
{
    public readonly List<string> calls = new List<string>();

    IEnumerator Walking_EnterState()
    {
        calls.Add("enter Walking");
        yield break;
    }

    void Walking_Update()
    {
        calls.Add("update Walking");
    }

    void Walking_ExitState()
    {
        calls.Add("exit Walking");
    }

    void Idle_EnterState()
    {
        calls.Add("enter Idle");
    }
}
