using System;
using System.Collections;
using System.Collections.Generic;
using System.Reflection;
using VornaEngine;

// A base behaviour driven by a named state: each engine message it serves calls the method
// "<state>_<message>" of the derived class when there is one, and every change of state runs the
// old state's "<state>_ExitState" and the new state's "<state>_EnterState" as coroutines (a plain
// method serves as well). Bindings are looked up once per state and cached.
public class StateBoundBehaviour : MonoBehaviour
{
    public const string Separator = "_";
    public const string EntryRoot = "EnterState";
    public const string ExitRoot = "ExitState";

    const BindingFlags MethodFlags = BindingFlags.Instance | BindingFlags.Public | BindingFlags.NonPublic;

    static readonly Action DoNothing = () =>
    {};
    static readonly Action<Collider> IgnoreCollider = other =>
    {};
    static readonly Action<Collision> IgnoreCollision = collision =>
    {};
    static readonly Func<IEnumerator> EmptyCoroutine = Empty;

    readonly Dictionary<string, Dictionary<string, Delegate>> hookCache =
        new Dictionary<string, Dictionary<string, Delegate>>();

    Action updateHook = DoNothing;
    Action lateUpdateHook = DoNothing;
    Action fixedUpdateHook = DoNothing;
    Action<Collider> triggerEnterHook = IgnoreCollider;
    Action<Collider> triggerStayHook = IgnoreCollider;
    Action<Collider> triggerExitHook = IgnoreCollider;
    Action<Collision> collisionEnterHook = IgnoreCollision;
    Action<Collision> collisionStayHook = IgnoreCollision;
    Action<Collision> collisionExitHook = IgnoreCollision;
    Func<IEnumerator> exitHook = EmptyCoroutine;
    string currentState;

    // Method searches so far, for tests of the cache.
    public int MethodSearches { get; private set; }

    static IEnumerator Empty()
    {
        yield break;
    }

    public string state
    {
        get {
            return currentState;
        }
        set {
            currentState = value;
            ConfigureState();
        }
    }

    void ConfigureState()
    {
        if (exitHook != null)
            StartCoroutine(exitHook());
        updateHook = Bind("Update", DoNothing);
        lateUpdateHook = Bind("LateUpdate", DoNothing);
        fixedUpdateHook = Bind("FixedUpdate", DoNothing);
        triggerEnterHook = Bind("OnTriggerEnter", IgnoreCollider);
        triggerStayHook = Bind("OnTriggerStay", IgnoreCollider);
        triggerExitHook = Bind("OnTriggerExit", IgnoreCollider);
        collisionEnterHook = Bind("OnCollisionEnter", IgnoreCollision);
        collisionStayHook = Bind("OnCollisionStay", IgnoreCollision);
        collisionExitHook = Bind("OnCollisionExit", IgnoreCollision);
        Func<IEnumerator> entry = Bind(EntryRoot, EmptyCoroutine);
        exitHook = Bind(ExitRoot, EmptyCoroutine);
        StartCoroutine(entry());
    }

    // The state's method for the root as a delegate of the hook's kind, or the default.
    public T Bind<T>(string root, T fallback)
        where T : class
    {
        string key = currentState ?? "";
        Dictionary<string, Delegate> bindings;
        if (!hookCache.TryGetValue(key, out bindings))
        {
            bindings = new Dictionary<string, Delegate>();
            hookCache[key] = bindings;
        }
        Delegate bound;
        if (bindings.TryGetValue(root, out bound))
            return bound as T ?? fallback;
        MethodSearches++;
        MethodInfo method = GetType().GetMethod(key + Separator + root, MethodFlags);
        T result = fallback;
        if (method != null)
        {
            if (typeof(T) == typeof(Func<IEnumerator>) &&
                !typeof(IEnumerator).IsAssignableFrom(method.ReturnType))
            {
                Action plain = (Action)Delegate.CreateDelegate(typeof(Action), this, method);
                Func<IEnumerator> wrapped = () =>
                {
                    plain();
                    return Empty();
                };
                result = wrapped as T;
            }
            else
                result = Delegate.CreateDelegate(typeof(T), this, method) as T;
        }
        bindings[root] = result as Delegate;
        return result;
    }

    void Update()
    {
        updateHook();
    }

    void LateUpdate()
    {
        lateUpdateHook();
    }

    void FixedUpdate()
    {
        fixedUpdateHook();
    }

    void OnTriggerEnter(Collider other)
    {
        triggerEnterHook(other);
    }

    void OnTriggerStay(Collider other)
    {
        triggerStayHook(other);
    }

    void OnTriggerExit(Collider other)
    {
        triggerExitHook(other);
    }

    void OnCollisionEnter(Collision collision)
    {
        collisionEnterHook(collision);
    }

    void OnCollisionStay(Collision collision)
    {
        collisionStayHook(collision);
    }

    void OnCollisionExit(Collision collision)
    {
        collisionExitHook(collision);
    }
}
