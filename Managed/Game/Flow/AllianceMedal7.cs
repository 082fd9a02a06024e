// The medal of alliance 7 (counter slot 9).
public sealed class AllianceMedal7 : TwoLevelMedal
{
    protected override int Slot
    {
        get {
            return 9;
        }
    }
}
