using System;
using Object = VornaEngine.Object;
using System.Collections.Generic;
using VornaEngine;

// Scripts whose message methods write what they receive into one log the tests read.
namespace ScriptComponents
{
public static class CallLog
{
    public static readonly List<string> Entries = new List<string>();
    // Run from Awake when set, with the behaviour being woken.
    public static Action<MonoBehaviour> OnAwake;

    public static void Add(object behaviour, string message)
    {
        Entries.Add(behaviour.GetType().Name + "." + message);
    }

    public static void Clear()
    {
        Entries.Clear();
        OnAwake = null;
    }
}

public class Lifecycle : MonoBehaviour
{
    void Awake()
    {
        CallLog.Add(this, "Awake");
        if (CallLog.OnAwake != null)
            CallLog.OnAwake(this);
    }
    void OnEnable()
    {
        CallLog.Add(this, "OnEnable");
    }
    void Start()
    {
        CallLog.Add(this, "Start");
    }
    void FixedUpdate()
    {
        CallLog.Add(this, "FixedUpdate");
    }
    void Update()
    {
        CallLog.Add(this, "Update");
    }
    void LateUpdate()
    {
        CallLog.Add(this, "LateUpdate");
    }
    void OnDisable()
    {
        CallLog.Add(this, "OnDisable");
    }
    void OnDestroy()
    {
        CallLog.Add(this, "OnDestroy");
    }
}

public class EarlyUpdater : MonoBehaviour
{
    void FixedUpdate()
    {
        CallLog.Add(this, "FixedUpdate");
    }
    void Update()
    {
        CallLog.Add(this, "Update");
    }
    void LateUpdate()
    {
        CallLog.Add(this, "LateUpdate");
    }
}

public class LateUpdater : MonoBehaviour
{
    void FixedUpdate()
    {
        CallLog.Add(this, "FixedUpdate");
    }
    void Update()
    {
        CallLog.Add(this, "Update");
    }
    void LateUpdate()
    {
        CallLog.Add(this, "LateUpdate");
    }
}

public class DefaultUpdater : MonoBehaviour
{
    void Update()
    {
        CallLog.Add(this, "Update");
    }
}

public class StartOnly : MonoBehaviour
{
    void Start()
    {
        CallLog.Add(this, "Start");
    }
    void LateUpdate()
    {
        CallLog.Add(this, "LateUpdate");
    }
}

public class ThrowingUpdate : MonoBehaviour
{
    int m_Frames;
    void Update()
    {
        ++m_Frames;
        CallLog.Add(this, "Update" + m_Frames);
        throw new InvalidOperationException("update failed"); // line 124, read by the tests
    }
}

public class ThrowingAwake : MonoBehaviour
{
    void Awake()
    {
        throw new InvalidOperationException("awake failed");
    }
    void OnEnable()
    {
        CallLog.Add(this, "OnEnable");
    }
    void Update()
    {
        CallLog.Add(this, "Update");
    }
}

public class LoggingAsset : ScriptableObject
{
    void Awake()
    {
        CallLog.Add(this, "Awake");
    }
    void OnEnable()
    {
        CallLog.Add(this, "OnEnable");
    }
    void OnDisable()
    {
        CallLog.Add(this, "OnDisable");
    }
    void OnDestroy()
    {
        CallLog.Add(this, "OnDestroy");
    }
}

public class MessageListener : MonoBehaviour
{
    void OnApplicationPause(bool paused)
    {
        CallLog.Add(this, "OnApplicationPause " + paused);
    }
    void OnLevelWasLoaded(int level)
    {
        CallLog.Add(this, "OnLevelWasLoaded " + level);
    }
    void OnJointBreak(float force)
    {
        CallLog.Add(this,
                    "OnJointBreak " + force.ToString(System.Globalization.CultureInfo.InvariantCulture));
    }
    void OnBecameVisible()
    {
        CallLog.Add(this, "OnBecameVisible");
    }
    void OnPreCull()
    {
        CallLog.Add(this, "OnPreCull");
    }
    System.Collections.IEnumerator OnApplicationQuit()
    {
        CallLog.Add(this, "OnApplicationQuit");
        yield return null;
    }
}

[RequireComponentTypes(typeof(DefaultUpdater))]
public class NeedsUpdater : MonoBehaviour
{
}

[SingleInstanceComponent]
public class OnlyOne : MonoBehaviour
{
}

public class ThrowingConstructor : MonoBehaviour
{
    public ThrowingConstructor()
    {
        throw new InvalidOperationException("constructor failed");
    }
    void Update()
    {
        CallLog.Add(this, "Update");
    }
}
}

namespace ScriptComponents
{
// Engine objects held the ways scripts hold them, for the walk over live managed objects.
public class ReferenceHolder : MonoBehaviour
{
    public static Object StaticHeld;
    public Object held;
    public Object[] heldArray;
    public System.Collections.Generic.List<Object> heldList;
    public Node chain;
    // Not serialized: a style's assets lie in its native record.
    [System.NonSerialized]
    public GUIStyle style;

    // Held inside values: the walk reads structs where they lie, in objects, arrays and statics.
    public static HeldPair StaticPair;
    [System.NonSerialized]
    public System.Collections.Generic.Dictionary<int, Object> byKey;
    [System.NonSerialized]
    public System.Collections.Generic.Dictionary<Object, int> asKey;
    [System.NonSerialized]
    public System.Collections.Generic.KeyValuePair<string, Object> pair;
    [System.NonSerialized]
    public HeldPair inStruct;
    [System.NonSerialized]
    public HeldPair[] structArray;
    [System.NonSerialized]
    public System.Collections.Generic.List<HeldPair> structList;
    [System.NonSerialized]
    public object boxed;
}

public struct HeldPair
{
    public int count;
    public Inner inner;
}

public struct Inner
{
    public float weight;
    public Object value;
}

public class Node
{
    public Node next;
    public Object value;
}
}

namespace ScriptComponents
{
public class CoroutineStart : MonoBehaviour
{
    System.Collections.IEnumerator Start()
    {
        CallLog.Add(this, "Start");
        yield return null;
        CallLog.Add(this, "Resumed");
    }
}
}

namespace ScriptComponents
{
public class SelfDestroyingUpdate : MonoBehaviour
{
    // Run from Update when set, with the behaviour being updated.
    public static Action<MonoBehaviour> OnUpdate;

    void Update()
    {
        CallLog.Add(this, "Update");
        if (OnUpdate != null)
            OnUpdate(this);
    }
}
}
