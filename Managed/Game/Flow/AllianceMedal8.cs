// The medal of alliance 8 (counter slot 6).
public sealed class AllianceMedal8 : TwoLevelMedal
{
    protected override int Slot
    {
        get {
            return 6;
        }
    }
}
