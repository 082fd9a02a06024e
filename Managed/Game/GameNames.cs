// The game's fixed names: scene objects found by name, player-argument keys and the texts the
// levels are built with. The game code and the content builder both read them from here:
// vorna-worldgen compiles this file in, names its objects with it, and replaces every
// "@name:<constant>" string of a bundle text by that constant's text, so a level and the code
// that searches it agree. Keep one name per role; add new ones beside the others of their kind.
public static class GameNames
{
    // Scene objects found by name.
    public const string AIManagerObject = "AIManager";
    public const string WarDirectorObject = "WarDirector";
    public const string StatusGroupObject = "StatusGroup";
    public const string RocketContainerObject = "RocketContainer";
    // The parent of every nation and alliance object the world generator writes.
    public const string WorldObject = "World";
    public const string NeutralRegionObject = "Neutral";
    // The region of an alliance's home nations: the prefix and the alliance's number.
    public const string RegionObjectPrefix = "Region";
    // A nation's object: the prefix and its index in three digits ("N007").
    public const string NationObjectPrefix = "N";
    // An alliance's object: the prefix and its number ("Alliance3"), as its member name.
    public const string AllianceObjectPrefix = "Alliance";

    // The war level's player arguments ("key=value").
    public const string SeedKey = "seed";
    public const string NationsKey = "nations";
    public const string AlliancesKey = "alliances";
    public const string ScriptKey = "script";
    public const string TimeScaleKey = "timescale";
    public const string TimeCapKey = "minutes";
    public const string CheckKey = "check";
    public const string RetaliationKey = "retaliation";
    public const string EventsKey = "events";

    // The scripted human sides.
    public const string PassiveScript = "passive";
    public const string EscalateScript = "escalate";

    // The first level of the game bundle: its path in the build settings.
    public const string WarLevelPath = "Assets/Scenes/AIWar.vorna";
}
