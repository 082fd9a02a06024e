// The medal of alliance 10 (counter slot 5).
public sealed class AllianceMedal10 : TwoLevelMedal
{
    protected override int Slot
    {
        get {
            return 5;
        }
    }
}
