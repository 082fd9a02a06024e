// The medals of alliances 6 to 11: played and won.
public abstract class TwoLevelMedal : AllianceMedal
{
    public override int GetLevelCount()
    {
        return 2;
    }
}
