using System;
using System.Globalization;

// The war level's settings: the scene's values, each overridden by a player argument
// "key=value" (seed=7 nations=48 alliances=4 script=escalate timescale=16 minutes=20 check=1
// retaliation=1 events=0). Arguments without '=' are the engine's and are left alone.
public sealed class WarSettings
{
    // Below normal speed a headless war runs slower than real time: at 0.01 a war of 20 minutes
    // takes days of frames, and a scale near 0 never moves the clock at all.
    public const float MinTimeScale = 1f;
    public const float MaxTimeScale = 100f;
    public const float MaxMinutes = 24f * 60f;

    public uint Seed;
    public int Nations;
    public int Alliances;
    public string Script = GameNames.EscalateScript;
    public float TimeScale = 16f;
    public float Minutes = 20f;
    public bool Check;
    public bool Retaliation;
    public bool PrintEvents = true;
    // The side the scripted human plays: the scene's playerAlliance (no argument sets it), one of
    // the war's alliances, 1 to Alliances.
    public int PlayerAlliance = 1;

    public WarSettings Clone()
    {
        return (WarSettings)MemberwiseClone();
    }

    // Applies the arguments, then checks the values the scene gave; null, or the first problem (an
    // unknown key, a value out of range).
    public string Apply(string[] arguments)
    {
        for (int i = 0; i < arguments.Length; ++i)
        {
            string argument = arguments[i];
            int equals = argument.IndexOf('=');
            if (equals < 0 || argument.StartsWith("-", StringComparison.Ordinal))
                continue;
            if (equals == 0)
                return "argument " + argument + ": a setting is key=value, and this one has no key";
            string key = argument.Substring(0, equals);
            string value = argument.Substring(equals + 1);
            string problem = ApplyOne(key, value);
            if (problem != null)
                return "argument " + argument + ": " + problem;
        }
        string world = WorldGenerator.Check(Nations, Alliances);
        return world ?? CheckSceneValues();
    }

    // The values themselves once the arguments are applied: any still out of range came from the
    // scene. Null, or the first problem, naming the scene's field.
    string CheckSceneValues()
    {
        const string prefix = "the scene's ";
        if (!InRange(TimeScale, MinTimeScale, MaxTimeScale))
            return prefix + "timeScale " + TimeScale.ToString(CultureInfo.InvariantCulture) + ": " +
                   TimeScaleRange;
        if (!(Minutes > 0f && Minutes <= MaxMinutes))
            return prefix + "minutes " + Minutes.ToString(CultureInfo.InvariantCulture) + ": " + MinutesRange;
        if (!SimHuman.IsKnown(Script))
            return prefix + "script \"" + Script + "\": " + ScriptChoice;
        if (PlayerAlliance < 1 || PlayerAlliance > Alliances)
            return prefix + "playerAlliance " + PlayerAlliance.ToString(CultureInfo.InvariantCulture) +
                   ": the player's alliance is one of the war's, 1 to " +
                   Alliances.ToString(CultureInfo.InvariantCulture);
        return null;
    }

    const string TimeScaleRange = "the time scale is 1 to 100";
    const string MinutesRange = "the time cap is above 0 and at most a day of minutes";
    const string ScriptChoice =
        "the script is \"" + GameNames.PassiveScript + "\" or \"" + GameNames.EscalateScript + "\"";

    // False for NaN too.
    static bool InRange(float value, float min, float max)
    {
        return value >= min && value <= max;
    }

    string ApplyOne(string key, string value)
    {
        switch (key)
        {
        case GameNames.SeedKey:
            return uint.TryParse(value, NumberStyles.None, CultureInfo.InvariantCulture, out Seed)
                       ? null
                       : "the seed is a whole number of 0 to 4294967295";
        case GameNames.NationsKey:
            return int.TryParse(value, NumberStyles.None, CultureInfo.InvariantCulture, out Nations)
                       ? null
                       : "the nation count is a whole number";
        case GameNames.AlliancesKey:
            return int.TryParse(value, NumberStyles.None, CultureInfo.InvariantCulture, out Alliances)
                       ? null
                       : "the alliance count is a whole number";
        case GameNames.ScriptKey:
            if (!SimHuman.IsKnown(value))
                return ScriptChoice;
            Script = value;
            return null;
        case GameNames.TimeScaleKey:
            if (!float.TryParse(value, NumberStyles.Float, CultureInfo.InvariantCulture, out TimeScale) ||
                !InRange(TimeScale, MinTimeScale, MaxTimeScale))
                return TimeScaleRange;
            return null;
        case GameNames.TimeCapKey:
            if (!float.TryParse(value, NumberStyles.Float, CultureInfo.InvariantCulture, out Minutes) ||
                !(Minutes > 0f && Minutes <= MaxMinutes))
                return MinutesRange;
            return null;
        case GameNames.CheckKey:
            return Flag(value, out Check);
        case GameNames.RetaliationKey:
            return Flag(value, out Retaliation);
        case GameNames.EventsKey:
            return Flag(value, out PrintEvents);
        default:
            return "unknown key (the war takes " +
                   string.Join(", ",
                               new[] { GameNames.SeedKey, GameNames.NationsKey, GameNames.AlliancesKey,
                                       GameNames.ScriptKey, GameNames.TimeScaleKey, GameNames.TimeCapKey,
                                       GameNames.CheckKey, GameNames.RetaliationKey, GameNames.EventsKey }) +
                   ")";
        }
    }

    static string Flag(string value, out bool flag)
    {
        flag = value == "1";
        return value == "0" || value == "1" ? null : "a switch is 0 or 1";
    }
}
