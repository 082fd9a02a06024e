using System;
using System.Collections;
using System.Threading;
using Tavrix;
using VornaEngine;

// The plug-in manager base and its services: one manager per type under the kit's host object,
// made again once destroyed, surviving a level load; events that skip gone and failing handlers;
// the dispatcher's queue; the coroutine host. A message to the manager's name reaches it, as a
// plug-in's answer does.
public class ManagerKit : ScenarioScript
{
    static bool loadedAgain;
    static int queuedFrame;

    void Start()
    {
        if (loadedAgain)
        {
            Log("after load: manager " + (FindObjectOfType<LoopbackPluginManager>() != null) + " host " +
                (GameObject.Find(PluginManagerBase.HostObjectName) != null) + " coroutine host " +
                (PluginManagerBase.GetCoroutineHost() == FindObjectOfType<CoroutineHost>()) + " dispatcher " +
                (PluginManagerBase.GetDispatcher() != null));
            Finish("kit checked");
            return;
        }
        PluginManagerBase.Initialize(typeof(LoopbackPluginManager));
        PluginManagerBase.Initialize(typeof(LoopbackPluginManager));
        LoopbackPluginManager manager = FindObjectOfType<LoopbackPluginManager>();
        Log("managers " + FindObjectsOfType(typeof(LoopbackPluginManager)).Length + " named " +
            manager.gameObject.name + " under " + manager.transform.parent.gameObject.name + " awakened " +
            LoopbackPluginManager.awakened);
        DestroyImmediate(manager.gameObject);
        PluginManagerBase.Initialize(typeof(LoopbackPluginManager));
        Log("made again " + (FindObjectOfType<LoopbackPluginManager>() != null) + " awakened " +
            LoopbackPluginManager.awakened);
        PluginManagerBase.Initialize(typeof(string));
        GameObject.Find("LoopbackPluginManager")
            .SendMessage("Answer", "by name", SendMessageOptions.RequireReceiver);

        EventListener gone = new GameObject("Listener").AddComponent<EventListener>();
        Action handlers = gone.OnEvent;
        handlers += () =>
        { throw new InvalidOperationException("a failing handler"); };
        handlers += () => Log("third handler called");
        DestroyImmediate(gone.gameObject);
        DelegateInvoker.Fire(handlers);
        Action<string> withArgument = text => Log("handler got " + text);
        DelegateInvoker.FireWith(withArgument, "an argument");
        // The object logger logs no text as an empty line, a value as its pretty JSON.
        Log("logging no text");
        ObjectLogger.LogJsonText(null);
        ObjectLogger.Log(new[] { 1, 2 });

        PluginManagerBase.CreateDispatcher();
        MainThreadDispatcher dispatcher = PluginManagerBase.GetDispatcher();
        dispatcher.Enqueue(() =>
                           {
                               queuedFrame = Time.frameCount;
                               Log("queued action ran");
                               dispatcher.Enqueue(() =>
                                                      Log("action queued by an action ran " +
                                                          (Time.frameCount - queuedFrame) + " frame later"));
                           });
        Thread worker = new Thread(() => dispatcher.Enqueue(() => Log("action from a worker thread ran")));
        worker.Start();
        worker.Join();

        PluginManagerBase.GetCoroutineHost().StartCoroutine(LoadAgain());
    }

    IEnumerator LoadAgain()
    {
        yield return new WaitForSeconds(0.5f);
        Log("coroutine on the host ran");
        loadedAgain = true;
        Application.LoadLevel(0);
    }
}
