using System;
using Tavrix;

// Receives the share sheet's answers (plug-in messages to the object "SharingManager") and raises
// them as events, each handler called on its own. Main thread.
// Global, as its object is named after its full name: the name the plug-in addresses.
public class SharingManager : PluginManagerBase
{
    public static event Action<string> SharingFinishedWithActivityTypeEvent;
    public static event Action SharingCancelledEvent;

    static SharingManager()
    {
        Initialize(typeof(SharingManager));
    }

    // Runs the class initialisation, which makes the manager's object.
    internal static void EnsureCreated()
    {
    }

    void sharingFinishedWithActivityType(string activityType)
    {
        DelegateInvoker.FireWith(SharingFinishedWithActivityTypeEvent, activityType);
    }

    void sharingCancelled(string text)
    {
        DelegateInvoker.Fire(SharingCancelledEvent);
    }
}
