using System.Collections.Generic;
using CorbelCommon;
using Services.Analytics;
using Services.Flurry;

// The game's usage reports: named events to the event-logging plug-in, and hits built from the
// fixed event definitions of the string table to the hit client. Definitions never change.
public static class GameAnalytics
{
    public const int DefinitionCount = 23;

    static readonly string[][] definitions = LoadDefinitions();
    static readonly string placeholder = GameTexts.Get("analytics", "placeholder");
    static readonly string dimensionParameter = GameTexts.Get("analytics", "dimensionParameter");
    static readonly string metricParameter = GameTexts.Get("analytics", "metricParameter");

    public static readonly CustomDimMet AllianceDimension =
        new CustomDimMet(GameTexts.Get("analytics", "customDimension"), 1);
    public static readonly CustomDimMet OpponentsMetric =
        new CustomDimMet(GameTexts.Get("analytics", "customMetric"), 1);

    // Null until the session starts: hits before it are dropped.
    static AnalyticsClient client;

    // The definitions by their place in the table: group 1 (0..7: the five game events, then the
    // three results), group 2 (8..18: eight views, the two share buttons, the help pages), group 3
    // (19..21: posting to the microblog) and group 4 (22: the social network's dialog).
    public static string[] Definition(int index)
    {
        return definitions[index];
    }

    public static string Placeholder
    {
        get {
            return placeholder;
        }
    }

    static string[][] LoadDefinitions()
    {
        object listed;
        List<object> events =
            GameTexts.Section("analytics").TryGetValue("events", out listed) ? listed as List<object> : null;
        string[][] loaded = new string[DefinitionCount][];
        for (int i = 0; i < DefinitionCount; i++)
        {
            List<object> texts = events != null && i < events.Count ? events[i] as List<object> : null;
            if (texts == null)
            {
                VornaEngine.Debug.LogError("The game's string table lacks analytics event " + i + ".");
                loaded[i] = new[] { "", "", "" };
                continue;
            }
            loaded[i] = new string[texts.Count];
            for (int t = 0; t < texts.Count; t++)
                loaded[i][t] = texts[t] as string ?? "";
        }
        return loaded;
    }

    // Starts the event log's session with the key (from the service settings, never logged),
    // and takes the hit client.
    public static void StartSession(string key)
    {
        FlurryAnalytics.StartSession(key);
        client = AnalyticsClient.Instance;
    }

    public static void LogEvent(string name)
    {
        LogEvent(name, false);
    }

    public static void LogEvent(string name, bool timed)
    {
        FlurryAnalytics.LogEvent(name, timed);
    }

    public static void LogEventWithParameters(string name, Dictionary<string, string> parameters)
    {
        LogEventWithParameters(name, parameters, false);
    }

    public static void LogEventWithParameters(string name, Dictionary<string, string> parameters, bool timed)
    {
        FlurryAnalytics.LogEventWithParameters(name, parameters, timed);
    }

    public static void EndTimedEvent(string name)
    {
        FlurryAnalytics.EndTimedEvent(name);
    }

    public static void EndTimedEvent(string name, Dictionary<string, string> parameters)
    {
        FlurryAnalytics.EndTimedEvent(name, parameters);
    }

    // Category, action and the label when there is one; no value.
    public static void SendEvent(string[] definition)
    {
        string[] texts = definition;
        if (texts.Length < 3)
        {
            texts = new string[3];
            definition.CopyTo(texts, 0);
        }
        if (client != null)
            client.SendHitType2(texts[0], texts[1], texts[2], -1);
    }

    public static void SendSingleTextHit(string[] definition)
    {
        if (client != null)
            client.SendHitType1(definition[2]);
    }

    // The label with the placeholder replaced by the extra text, unless that is empty.
    public static void SendTripleTextHit(string[] definition, string extra)
    {
        string label = definition[2];
        if (!string.IsNullOrEmpty(extra))
            label = label.Replace(placeholder, extra);
        if (client != null)
            client.SendHitType5(definition[0], definition[1], label);
    }

    public static void SendCustomDimension(CustomDimMet dimension, string value)
    {
        if (client == null || client.IsDisabled())
            return;
        client.StartHit(AnalyticsHitType.ScreenView);
        client.AddCustomDimension(dimension.index, value);
        client.AppendParameter(dimensionParameter);
        client.TryFlush();
    }

    public static void SendCustomMetric(CustomDimMet metric, int value)
    {
        if (client == null || client.IsDisabled())
            return;
        client.StartHit(AnalyticsHitType.ScreenView);
        client.AddCustomMetric(metric.index, (long)value);
        client.AppendParameter(metricParameter);
        client.TryFlush();
    }
}
