// The game's sounds, one clip each in the sound manager's clip array.
public enum SoundId
{
    AlertJingle = 0,
    Notice = 1,
    Click = 2,
    SoftClick = 3,
    SoftTick = 4,
    AftermathJingle = 5,
    Launch = 6,
    Blast = 7,
    News = 8,
    AlarmLoop = 9,
    EndingLoop = 10,
    FinaleJingle = 11,
    Select = 12,
    Back = 13,
    Upgrade = 14,
    Research = 15,
}
