using VornaEngine;

namespace Toolkit2DTests
{
// Counts the starts of the reload demo's level (Level/reload.json): reload.txt taps "Reload" once.
public class ReloadShowcase : MonoBehaviour
{
    static int s_Starts;

    void Start()
    {
        s_Starts++;
        Debug.Log("Reload level start " + s_Starts + " (level " + Application.loadedLevel + ")");
    }
}
}
