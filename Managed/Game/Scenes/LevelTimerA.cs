// Leaves its interstitial level for GameNames.TimerLevelA after 2 s.
public class LevelTimerA : LevelTimer
{
    protected override string LogLine
    {
        get {
            return GameNames.TimerLogA;
        }
    }

    protected override string NextLevel
    {
        get {
            return GameNames.TimerLevelA;
        }
    }
}
