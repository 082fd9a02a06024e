using System;
using VornaEngine;

// A behaviour that survives level loads and offers four events to subscribers, with conversions
// between date-times and seconds counted from local midnight of 1970-01-01.
public class PersistentEventHub : MonoBehaviour
{
    public static PersistentEventHub Instance { get; private set; }

    static readonly DateTime epoch = new DateTime(1970, 1, 1, 0, 0, 0, DateTimeKind.Local);

    // Nothing here raises them; they are meeting points for other behaviours.
    public event EventHandler FirstEvent;
    public event EventHandler SecondEvent;
    public event EventHandler ThirdEvent;
    public event EventHandler FourthEvent;

    void Awake()
    {
        Instance = this;
        DontDestroyOnLoad(gameObject);
    }

    // Local clock against a local epoch, so the count runs from local midnight.
    public static double SecondsSinceEpoch()
    {
        return (DateTime.Now - epoch).Ticks / 10000000.0;
    }

    public static DateTime FromEpochSeconds(double seconds)
    {
        return epoch.AddTicks((long)Math.Round(seconds * 10000000.0));
    }

    // The number of handlers of each event, for tests and diagnostics.
    public int HandlerCount()
    {
        return Count(FirstEvent) + Count(SecondEvent) + Count(ThirdEvent) + Count(FourthEvent);
    }

    static int Count(EventHandler handler)
    {
        return handler == null ? 0 : handler.GetInvocationList().Length;
    }
}
