// The medal of alliance 9 (counter slot 8).
public sealed class AllianceMedal9 : TwoLevelMedal
{
    protected override int Slot
    {
        get {
            return 8;
        }
    }
}
