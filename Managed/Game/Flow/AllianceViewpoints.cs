// Where the menu camera looks from for each alliance 1..11: pitch and yaw in degrees (roll 0).
// The world generator homes each alliance's region under its viewpoint, so both read this table.
// The three negative pitches are the single-precision values, not -25.2, -11.2 and -26.4.
public static class AllianceViewpoints
{
    public const int Count = 11;

    static readonly float[] s_Pitches = { 36.8f, 42.6f, 37.2f, 55f, 19.2f, -25.200012f, 32.2f, -11.200012f, -26.399994f, 33.9f, 32.2f };
    static readonly float[] s_Yaws = { 8.3f, 269f, 145.6f, 207.8f, 194.6f, 248.2f, 168.6f, 323f, 137.6f, 235.7f, 217.5f };

    public static float Pitch(int alliance)
    {
        return s_Pitches[alliance - 1];
    }

    public static float Yaw(int alliance)
    {
        return s_Yaws[alliance - 1];
    }
}
