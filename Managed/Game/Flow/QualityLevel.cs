// The settings panel's five quality levels, as the engine's quality settings number them.
public enum QualityLevel
{
    Fastest = 0,
    Fast = 1,
    Simple = 2,
    Good = 3,
    Beautiful = 4,
}
