using System;
using Tavrix;
using VornaEngine;

// Receives the microblog plug-in's answers (plug-in messages to the object "TwitterManager") and
// raises them as events. Main thread.
// Global, as its object is named after its full name: the name the plug-in addresses.
public class TwitterManager : MonoBehaviour
{
    public static event Action<string> LoginSucceededEvent;
    // "cancelled" when the user closed the login dialog, else the service's reply.
    public static event Action<string> LoginFailedEvent;
    public static event Action<object> RequestSucceededEvent;
    public static event Action<string> RequestFailedEvent;
    public static event Action<bool> TweetSheetCompletedEvent;

    static TwitterManager()
    {
        PluginManagerBase.Initialize(typeof(TwitterManager));
    }

    // Runs the class initialisation, which makes the manager's object.
    internal static void EnsureCreated()
    {
    }

    void loginSucceeded(string userName)
    {
        Action<string> handlers = LoginSucceededEvent;
        if (handlers != null)
            handlers(userName);
    }

    void loginFailed(string error)
    {
        Action<string> handlers = LoginFailedEvent;
        if (handlers != null)
            handlers(error);
    }

    void requestSucceeded(string json)
    {
        Action<object> handlers = RequestSucceededEvent;
        if (handlers != null)
            handlers(JsonFacade.Decode(json));
    }

    void requestFailed(string error)
    {
        Action<string> handlers = RequestFailedEvent;
        if (handlers != null)
            handlers(error);
    }

    void tweetSheetCompleted(string result)
    {
        Action<bool> handlers = TweetSheetCompletedEvent;
        if (handlers != null)
            handlers(result == "1");
    }
}
