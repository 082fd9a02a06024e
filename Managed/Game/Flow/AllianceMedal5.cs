// The medal of alliance 5 (counter slot 4).
public sealed class AllianceMedal5 : AllianceMedal
{
    protected override int Slot
    {
        get {
            return 4;
        }
    }

    public override int GetLevelCount()
    {
        return 3;
    }

    // Level 2 is the flag of alliance 11's unlock.
    protected override bool IsLevelEarned(int level)
    {
        return level == 2 ? Record.flags[10] : base.IsLevelEarned(level);
    }

    protected override string EarnedText2
    {
        get {
            return "E5";
        }
    }
}
