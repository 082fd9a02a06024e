using VornaEngine;

// The command menu of a running game: only its closing, which the level manager's return to the
// main menu calls, exists yet; its buttons are still to come (the README's Not yet).
public class CommandMenu : MonoBehaviour
{
    public bool isOpen;

    public void Close()
    {
        isOpen = false;
    }
}
