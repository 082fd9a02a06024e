using VornaEngine;

// Whether the internet can be reached, by either kind of network.
public static class NetworkCheck
{
    public static bool IsReachable()
    {
        return Application.internetReachability != NetworkReachability.NotReachable;
    }
}
