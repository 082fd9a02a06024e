using VornaEngine;

// Loads the current level again.
public class plkUIDemoReloadLevel : MonoBehaviour
{
    public void Reload()
    {
        Application.LoadLevel(Application.loadedLevel);
    }
}
