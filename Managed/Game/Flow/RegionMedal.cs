// The medals of alliances 1 to 3: played, won, won twice, and the region reward (the flag of the
// same number as the slot).
public abstract class RegionMedal : AllianceMedal
{
    public override int GetLevelCount()
    {
        return 4;
    }

    protected override bool IsLevelEarned(int level)
    {
        return level == 3 ? Record.flags[Slot] : base.IsLevelEarned(level);
    }
}
