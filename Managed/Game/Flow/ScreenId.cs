// The game's eleven screens by number: screen k is the controller's screenPanels[k] with its
// screenRoots[k]. Screens 0 and 1 are whatever the scene shows before the first game state; no
// game state picks them. Passed as plain integers (GameController.ShowScreen, currentScreen).
public static class ScreenId
{
    public const int Title = 2;
    public const int MainMenu = 3;
    public const int Briefing = 4;
    public const int AllianceSelection = 5;
    public const int Game = 6;
    public const int GameMenu = 7;
    public const int Results = 8;
    public const int TechPanel = 9;
    public const int Ending = 10;
    public const int Count = 11;
}
