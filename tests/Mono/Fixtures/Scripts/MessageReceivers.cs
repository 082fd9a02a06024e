using System;
using System.Collections;
using VornaEngine;

namespace CoroutineScripts
{
public class Payload
{
}

public class DerivedPayload : Payload
{
}

// Handlers for messages by name, each tracing what it received.
public class MessageReceiver : MonoBehaviour
{
    public string label = "receiver";

    void TakesInt(int value)
    {
        Trace.Add(label + " int " + value);
    }
    void TakesFloat(float value)
    {
        Trace.Add(label + " float " + value.ToString(System.Globalization.CultureInfo.InvariantCulture));
    }
    void TakesDouble(double value)
    {
        Trace.Add(label + " double " + value.ToString(System.Globalization.CultureInfo.InvariantCulture));
    }
    void TakesBool(bool value)
    {
        Trace.Add(label + " bool " + value);
    }
    void TakesString(string value)
    {
        Trace.Add(label + " string " + value);
    }
    void TakesObject(object value)
    {
        Trace.Add(label + " object " + (value == null ? "null" : value.GetType().Name));
    }
    void TakesPayload(Payload value)
    {
        Trace.Add(label + " payload " + value.GetType().Name);
    }
    void TakesVector(Vector3 value)
    {
        Trace.Add(label + " vector " + value.x + "," + value.y + "," + value.z);
    }
    void NoArguments()
    {
        Trace.Add(label + " none");
    }
    void TwoArguments(int a, int b)
    {
        Trace.Add(label + " two");
    }
    void Throws()
    {
        throw new InvalidOperationException("handler failed on purpose");
    }

    void DestroysItsGameObject()
    {
        Trace.Add(label + " destroying");
        DestroyImmediate(gameObject);
    }

    IEnumerator RoutineMessage(int value)
    {
        Trace.Add(label + " routine " + value);
        yield return null;
        Trace.Add(label + " routine resumed");
    }

    // Timed calls.
    void Tick()
    {
        Trace.Add(label + " Tick");
    }
    void Tock()
    {
        Trace.Add(label + " Tock");
    }
    static void StaticTick()
    {
        Trace.Add("static Tick");
    }

    void CancelsItself()
    {
        Trace.Add(label + " CancelsItself");
        CancelInvoke("CancelsItself");
    }
}

// A second script class with a handler of the same name.
public class OtherReceiver : MonoBehaviour
{
    void NoArguments()
    {
        Trace.Add("other none");
    }
}
}
