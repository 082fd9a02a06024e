using System;
using System.Runtime.InteropServices;

namespace VornaEngine.SocialPlatforms.GameCenter
{
// A leaderboard entry as Game Center sends it; filled by native code. The 64-bit value comes in
// two halves.
[StructLayout(LayoutKind.Sequential)]
public struct GcScoreData
{
    public string category;
    public int valueLow;
    public int valueHigh;
    public int date; // seconds since 1970
    public string formattedValue;
    public string playerID;
    public int rank;

    public long value
    {
        get {
            return ((long)valueHigh << 32) + (uint)valueLow;
        }
    }

    public Score ToScore()
    {
        return new Score(category, value, playerID, new DateTime(1970, 1, 1, 0, 0, 0, 0).AddSeconds(date),
                         formattedValue, rank);
    }
}
}
