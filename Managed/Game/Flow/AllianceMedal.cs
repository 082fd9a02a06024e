// What the eleven alliance medals share: every answer is read from the progress record when it
// is asked. Level 0 is "played", level 1 "won", level 2 "won twice" unless a medal says otherwise.
public abstract class AllianceMedal : IMedal
{
    // The medal's counter slot in the progress record.
    protected abstract int Slot { get; }

    public abstract int GetLevelCount();

    protected static ProgressRecord Record
    {
        get {
            return ProgressRecord.Instance;
        }
    }

    public bool IsAchieved(int level)
    {
        if (level < 0 || level >= GetLevelCount())
            return false;
        return IsLevelEarned(level);
    }

    protected virtual bool IsLevelEarned(int level)
    {
        switch (level)
        {
        case 0:
            return Record.played[Slot] > 0;
        case 1:
            return Record.won[Slot] > 0;
        default:
            return Record.won[Slot] > 1;
        }
    }

    public string GetLevelText(int level)
    {
        if (level < 0 || level >= GetLevelCount())
            return "";
        bool earned = IsAchieved(level);
        switch (level)
        {
        case 0:
            return Text(earned ? "A" : "B");
        case 1:
            return Text(earned ? "C" : "D");
        case 2:
            return earned ? Text(EarnedText2) : Text("F");
        default:
            return Text(earned ? EarnedText3 : OpenText3);
        }
    }

    // The texts of levels 2 and 3 that differ between medals.
    protected virtual string EarnedText2
    {
        get {
            return "";
        }
    }

    protected virtual string EarnedText3
    {
        get {
            return "";
        }
    }

    protected virtual string OpenText3
    {
        get {
            return "";
        }
    }

    protected static string Text(string letter)
    {
        return letter.Length == 0 ? "" : GameTexts.Get("medals", letter);
    }
}
