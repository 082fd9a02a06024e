// The medal of alliance 3 (counter slot 2).
public sealed class AllianceMedal3 : RegionMedal
{
    protected override int Slot
    {
        get {
            return 2;
        }
    }

    protected override string EarnedText2
    {
        get {
            return "E3";
        }
    }

    protected override string EarnedText3
    {
        get {
            return "G3";
        }
    }

    protected override string OpenText3
    {
        get {
            return "H3";
        }
    }
}
