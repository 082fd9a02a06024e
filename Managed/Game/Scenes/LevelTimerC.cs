// Leaves its interstitial level for GameNames.TimerLevelC after 2 s.
public class LevelTimerC : LevelTimer
{
    protected override string LogLine
    {
        get {
            return GameNames.TimerLogC;
        }
    }

    protected override string NextLevel
    {
        get {
            return GameNames.TimerLevelC;
        }
    }
}
