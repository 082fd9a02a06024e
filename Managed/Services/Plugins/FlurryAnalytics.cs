using System.Collections.Generic;
using System.Runtime.InteropServices;
using Tavrix;

namespace Services.Flurry
{
// The analytics plug-in: sessions and plain, parameterised and timed events reported to the
// analytics service. The API key is the caller's (from configuration, never from the game's
// files). Off the device nothing is called; the plug-in answers nothing. Main thread.
public static class FlurryAnalytics
{
    [DllImport("__Internal")]
    static extern void _flurryStartSession(string apiKey);
    [DllImport("__Internal")]
    static extern void _flurryLogEvent(string eventName, bool timed);
    [DllImport("__Internal")]
    static extern void _flurryLogEventWithParameters(string eventName, string parametersJson, bool timed);
    [DllImport("__Internal")]
    static extern void _flurryEndTimedEvent(string eventName, string parametersJson);
    [DllImport("__Internal")]
    static extern void _flurrySetAge(int age);
    [DllImport("__Internal")]
    static extern void _flurrySetGender(string gender);
    [DllImport("__Internal")]
    static extern void _flurrySetUserId(string userId);
    [DllImport("__Internal")]
    static extern void _flurrySetSessionReportsOnCloseEnabled(bool enabled);
    [DllImport("__Internal")]
    static extern void _flurrySetSessionReportsOnPauseEnabled(bool enabled);

    public static void StartSession(string apiKey)
    {
        if (PluginPlatform.IsDevice)
            _flurryStartSession(apiKey);
    }

    public static void LogEvent(string eventName)
    {
        LogEvent(eventName, false);
    }

    public static void LogEvent(string eventName, bool timed)
    {
        if (PluginPlatform.IsDevice)
            _flurryLogEvent(eventName, timed);
    }

    // The plug-in always gets an object, an empty one for no parameters.
    public static void LogEventWithParameters(string eventName, Dictionary<string, string> parameters,
                                              bool timed)
    {
        string json = (parameters ?? new Dictionary<string, string>()).ToJson();
        if (PluginPlatform.IsDevice)
            _flurryLogEventWithParameters(eventName, json, timed);
    }

    public static void EndTimedEvent(string eventName)
    {
        EndTimedEvent(eventName, new Dictionary<string, string>());
    }

    public static void EndTimedEvent(string eventName, Dictionary<string, string> parameters)
    {
        string json = (parameters ?? new Dictionary<string, string>()).ToJson();
        if (PluginPlatform.IsDevice)
            _flurryEndTimedEvent(eventName, json);
    }

    public static void SetAge(int age)
    {
        if (PluginPlatform.IsDevice)
            _flurrySetAge(age);
    }

    public static void SetGender(string gender)
    {
        if (PluginPlatform.IsDevice)
            _flurrySetGender(gender);
    }

    public static void SetUserId(string userId)
    {
        if (PluginPlatform.IsDevice)
            _flurrySetUserId(userId);
    }

    public static void SetSessionReportsOnCloseEnabled(bool enabled)
    {
        if (PluginPlatform.IsDevice)
            _flurrySetSessionReportsOnCloseEnabled(enabled);
    }

    public static void SetSessionReportsOnPauseEnabled(bool enabled)
    {
        if (PluginPlatform.IsDevice)
            _flurrySetSessionReportsOnPauseEnabled(enabled);
    }
}
}
