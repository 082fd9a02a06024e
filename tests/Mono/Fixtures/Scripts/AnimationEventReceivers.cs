using System;
using System.Collections;
using VornaEngine;

namespace CoroutineScripts
{
public enum EventMood
{
    Calm = 0,
    Lively = 3,
}

// Animation event handlers of every parameter kind, each tracing what it received.
public class AnimationEventReceiver : MonoBehaviour
{
    public string label = "events";

    void OnNothing()
    {
        Trace.Add(label + " nothing");
    }
    void OnFloat(float value)
    {
        Trace.Add(label + " float " + value.ToString(System.Globalization.CultureInfo.InvariantCulture));
    }
    void OnInt(int value)
    {
        Trace.Add(label + " int " + value);
    }
    void OnString(string value)
    {
        Trace.Add(label + " string " + value);
    }
    void OnMood(EventMood value)
    {
        Trace.Add(label + " mood " + value);
    }
    void OnObject(GameObject value)
    {
        Trace.Add(label + " object " + (value == null ? "null" : value.name));
    }
    void OnEvent(AnimationEvent value)
    {
        Trace.Add(label + " event " + (value != null));
    }
    void OnTwo(int a, int b)
    {
        Trace.Add(label + " two");
    }
    void OnVector(Vector3 value)
    {
        Trace.Add(label + " vector");
    }
    void OnThrow()
    {
        throw new InvalidOperationException("event handler failed on purpose");
    }

    IEnumerator OnRoutine()
    {
        Trace.Add(label + " routine");
        yield return null;
        Trace.Add(label + " routine resumed");
    }
}
}

namespace CoroutineScripts
{
// Fields a clip animates.
public class AnimatedFields : VornaEngine.MonoBehaviour
{
    public float level;
    public bool lit;
}
}

namespace CoroutineScripts
{
// The animator's messages to scripts: the move of each evaluation and the IK layer.
public class AnimatorMessageReceiver : MonoBehaviour
{
    void OnAnimatorMove()
    {
        Trace.Add("animator move");
    }
    void OnAnimatorIK(int layer)
    {
        Trace.Add("animator ik " + layer);
    }
}
}
