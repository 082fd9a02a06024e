using System;
using Tavrix;

// The analytics plug-in's ad-space callbacks. The plug-in of this build sends none of them; the
// handlers stand ready for one that does. Main thread.
// Global, as its object is named after its full name: the name the plug-in addresses.
public class FlurryCallbackManager : PluginManagerBase
{
    public static event Action<string> SpaceDidDismissEvent;
    public static event Action<string> SpaceWillLeaveApplicationEvent;
    public static event Action<string> SpaceDidFailToRenderEvent;
    public static event Action<string> SpaceDidReceiveAdEvent;
    public static event Action<string> SpaceDidFailToReceiveAdEvent;
    public static event Action<string> VideoDidFinishEvent;

    static FlurryCallbackManager()
    {
        Initialize(typeof(FlurryCallbackManager));
    }

    void spaceDidDismiss(string space)
    {
        Raise(SpaceDidDismissEvent, space);
    }

    void spaceWillLeaveApplication(string space)
    {
        Raise(SpaceWillLeaveApplicationEvent, space);
    }

    void spaceDidFailToRender(string space)
    {
        Raise(SpaceDidFailToRenderEvent, space);
    }

    void spaceDidReceiveAd(string space)
    {
        Raise(SpaceDidReceiveAdEvent, space);
    }

    void spaceDidFailToReceiveAd(string space)
    {
        Raise(SpaceDidFailToReceiveAdEvent, space);
    }

    void videoDidFinish(string space)
    {
        Raise(VideoDidFinishEvent, space);
    }

    static void Raise(Action<string> handlers, string text)
    {
        if (handlers != null)
            handlers(text);
    }
}
