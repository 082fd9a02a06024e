// Makes the medal of an alliance number.
public static class MedalFactory
{
    // A new medal for the ids 1 to 11; null for any other.
    public static IMedal Create(int id)
    {
        switch (id)
        {
        case 1:
            return new AllianceMedal1();
        case 2:
            return new AllianceMedal2();
        case 3:
            return new AllianceMedal3();
        case 4:
            return new AllianceMedal4();
        case 5:
            return new AllianceMedal5();
        case 6:
            return new AllianceMedal6();
        case 7:
            return new AllianceMedal7();
        case 8:
            return new AllianceMedal8();
        case 9:
            return new AllianceMedal9();
        case 10:
            return new AllianceMedal10();
        case 11:
            return new AllianceMedal11();
        default:
            return null;
        }
    }
}
