// The medal of alliance 11 (counter slot 10).
public sealed class AllianceMedal11 : TwoLevelMedal
{
    protected override int Slot
    {
        get {
            return 10;
        }
    }
}
