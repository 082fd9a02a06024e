// A medal of an alliance: its levels, whether each is earned, and the text each shows.
public interface IMedal
{
    int GetLevelCount();
    bool IsAchieved(int level);
    string GetLevelText(int level);
}
