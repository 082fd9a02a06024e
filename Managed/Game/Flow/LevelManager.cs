using VornaEngine;

// The referee of a running game, as far as the game controller calls it so far: its instance and
// the two resets. The end checks, the finishers and the resets' steps are still to come (the
// README's Not yet), so leaving or restarting a game resets nothing yet.
public class LevelManager : MonoBehaviour
{
    static LevelManager s_Instance;

    public static LevelManager Instance
    {
        get { return s_Instance; }
    }

    void Awake()
    {
        s_Instance = this;
    }

    void OnDestroy()
    {
        if (s_Instance == this)
            s_Instance = null;
    }

    public void ResetForMainMenu()
    {
    }

    public void ResetForRestart()
    {
    }
}
