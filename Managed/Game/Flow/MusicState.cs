// The states of the game's music.
public enum MusicState
{
    Start = 0,
    Intro = 1,
    Main = 2,
    Alert = 3,
    Battle = 4,
    Aftermath = 5,
    Finale = 6,
    Ending = 7,
}
