// The medal of alliance 2 (counter slot 1).
public sealed class AllianceMedal2 : RegionMedal
{
    protected override int Slot
    {
        get {
            return 1;
        }
    }

    protected override string EarnedText2
    {
        get {
            return "E2";
        }
    }

    protected override string EarnedText3
    {
        get {
            return "G2";
        }
    }

    protected override string OpenText3
    {
        get {
            return "H2";
        }
    }
}
