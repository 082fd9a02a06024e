using VornaEngine;

// The player's status display (found by its fixed object name): entries that show while the
// player's alliance plays and read the strategist they are bound to.
public class StatusGroup : MonoBehaviour
{
    // Set in the scene.
    public GameObject[] entries = new GameObject[0];

    // The strategist the entries show, or null while hidden.
    public AIStrategist Strategist { get; private set; }

    public void ShowAll(AIStrategist strategist)
    {
        Strategist = strategist;
        SetEntriesActive(true);
    }

    public void HideAll()
    {
        Strategist = null;
        SetEntriesActive(false);
    }

    void SetEntriesActive(bool active)
    {
        for (int i = 0; i < entries.Length; ++i)
        {
            if (entries[i] != null)
                entries[i].SetActive(active);
        }
    }

    // The scene's status group, or null.
    public static StatusGroup FindInScene()
    {
        GameObject holder = GameObject.Find(GameNames.StatusGroupObject);
        return holder != null ? holder.GetComponent<StatusGroup>() : null;
    }
}
