// The medal of alliance 6 (counter slot 7).
public sealed class AllianceMedal6 : TwoLevelMedal
{
    protected override int Slot
    {
        get {
            return 7;
        }
    }
}
