using System;
using VornaEngine;

namespace Tavrix
{
// The base of every plug-in callback manager. A native plug-in sends its answers to the game
// object named after the manager's type, so each manager lives once, on an object of that name
// under the kit's persistent host object, and survives level loads. The host also carries the
// coroutine host that static code starts its tasks on, and the main-thread dispatcher when one is
// asked for. Main thread.
public class PluginManagerBase : MonoBehaviour
{
    public const string HostObjectName = "Tavrix.PluginHost";

    // Engine object equality: a destroyed one is null, so it is made again on the next request.
    static CoroutineHost coroutineHost;
    static MainThreadDispatcher dispatcher;
    static GameObject hostObject;

    public static GameObject GetHostObject()
    {
        if (hostObject == null)
        {
            hostObject = GameObject.Find(HostObjectName);
            if (hostObject == null)
            {
                hostObject = new GameObject(HostObjectName);
                DontDestroyOnLoad(hostObject);
            }
        }
        return hostObject;
    }

    public static CoroutineHost GetCoroutineHost()
    {
        if (coroutineHost == null)
            coroutineHost = GetHostObject().AddComponent<CoroutineHost>();
        return coroutineHost;
    }

    public static CoroutineHost CoroutineHostInstance
    {
        get {
            return GetCoroutineHost();
        }
    }

    // The dispatcher made by CreateDispatcher, or null.
    public static MainThreadDispatcher GetDispatcher()
    {
        return dispatcher;
    }

    public static void CreateDispatcher()
    {
        if (dispatcher != null)
            return;
        dispatcher = FindObjectOfType<MainThreadDispatcher>();
        if (dispatcher == null)
            dispatcher = GetHostObject().AddComponent<MainThreadDispatcher>();
    }

    // Makes the one manager of the type unless one lives already. A failure is logged as an
    // error: without its manager the plug-in's answers reach no one.
    public static void Initialize(Type managerType)
    {
        try
        {
            if (FindObjectOfType(managerType) != null)
                return;
            GameObject host = GetHostObject();
            GameObject managerObject = new GameObject(managerType.FullName);
            if (managerObject.AddComponent(managerType) == null)
            {
                DestroyImmediate(managerObject);
                throw new ArgumentException(managerType.FullName + " is not a behaviour");
            }
            managerObject.transform.parent = host.transform;
            DontDestroyOnLoad(managerObject);
        }
        catch (Exception exception)
        {
            string name = managerType != null ? managerType.FullName : "null";
            Debug.LogError("The plug-in manager " + name + " could not be made (" + exception.Message +
                           "); the plug-in's answers to " + name + " are lost until a " + name +
                           " component is placed in the scene.");
        }
    }

    // A manager placed in a level by hand gets the name its plug-in addresses and persists too.
    protected virtual void Awake()
    {
        gameObject.name = GetType().FullName;
        DontDestroyOnLoad(this);
    }
}
}
