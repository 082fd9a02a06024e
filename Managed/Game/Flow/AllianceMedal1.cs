// The medal of alliance 1 (counter slot 0).
public sealed class AllianceMedal1 : RegionMedal
{
    protected override int Slot
    {
        get {
            return 0;
        }
    }

    protected override string EarnedText2
    {
        get {
            return "E1";
        }
    }

    protected override string EarnedText3
    {
        get {
            return "G1";
        }
    }

    protected override string OpenText3
    {
        get {
            return "H1";
        }
    }
}
