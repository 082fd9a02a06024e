// The medal of alliance 4 (counter slot 3).
public sealed class AllianceMedal4 : AllianceMedal
{
    protected override int Slot
    {
        get {
            return 3;
        }
    }

    public override int GetLevelCount()
    {
        return 3;
    }

    protected override string EarnedText2
    {
        get {
            return "E4";
        }
    }
}
