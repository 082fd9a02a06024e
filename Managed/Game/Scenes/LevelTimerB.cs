// Leaves its interstitial level for GameNames.TimerLevelB after 2 s.
public class LevelTimerB : LevelTimer
{
    protected override string LogLine
    {
        get {
            return GameNames.TimerLogB;
        }
    }

    protected override string NextLevel
    {
        get {
            return GameNames.TimerLevelB;
        }
    }
}
