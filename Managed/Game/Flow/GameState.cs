// The game's nine states by number, each shown on its own screen (ScreenId). The controller keeps
// no state field: a state shows only in the screen it put up. Passed as plain integers
// (GameController.SetGameState, the buttons' digits).
public static class GameState
{
    public const int MainMenu = 0;
    public const int AllianceSelection = 1;
    public const int Briefing = 2;
    public const int Playing = 3;
    public const int GameMenu = 4;
    public const int Results = 5;
    public const int Title = 6;
    public const int TechPanel = 7;
    public const int Ending = 8;
    public const int Count = 9;
}
