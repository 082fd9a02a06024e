using System;
using Tavrix;

// The analytics plug-in's message and reward callbacks. The plug-in of this build sends none of
// them; the handlers stand ready for one that does (the last three call each handler on its
// own). Main thread.
// Global, as its object is named after its full name: the name the plug-in addresses.
public class FlurryMessageManager : PluginManagerBase
{
    public static event Action<string> MessageDidDisplayEvent;
    public static event Action<string> MessageDidDismissEvent;
    public static event Action<string> MessageWasClickedEvent;
    public static event Action<string> MessageWillLeaveApplicationEvent;
    public static event Action<string> MessageDidFailToDisplayEvent;
    public static event Action<string> MessageDidExpireEvent;
    public static event Action<string> MessageDidReceiveEvent;
    public static event Action<string> RewardDidArriveEvent;
    public static event Action<string> RewardDidFailEvent;
    public static event Action<string> OfferDidCloseEvent;

    static FlurryMessageManager()
    {
        Initialize(typeof(FlurryMessageManager));
    }

    void messageDidDisplay(string text)
    {
        Raise(MessageDidDisplayEvent, text);
    }

    void messageDidDismiss(string text)
    {
        Raise(MessageDidDismissEvent, text);
    }

    void messageWasClicked(string text)
    {
        Raise(MessageWasClickedEvent, text);
    }

    void messageWillLeaveApplication(string text)
    {
        Raise(MessageWillLeaveApplicationEvent, text);
    }

    void messageDidFailToDisplay(string text)
    {
        Raise(MessageDidFailToDisplayEvent, text);
    }

    void messageDidExpire(string text)
    {
        Raise(MessageDidExpireEvent, text);
    }

    void messageDidReceive(string text)
    {
        Raise(MessageDidReceiveEvent, text);
    }

    void rewardDidArrive(string text)
    {
        DelegateInvoker.FireWith(RewardDidArriveEvent, text);
    }

    void rewardDidFail(string text)
    {
        DelegateInvoker.FireWith(RewardDidFailEvent, text);
    }

    void offerDidClose(string text)
    {
        DelegateInvoker.FireWith(OfferDidCloseEvent, text);
    }

    static void Raise(Action<string> handlers, string text)
    {
        if (handlers != null)
            handlers(text);
    }
}
