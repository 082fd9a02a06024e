using VornaEngine;

// Counts the runs of the player in its preferences and reports what the previous run left.
// It never calls Save: the player writes the preferences when it pauses, resumes and quits.
public class PrefsCounter : MonoBehaviour
{
    void Start()
    {
        int runs = PlayerPrefs.GetInt("runs");
        Debug.Log("PrefsCounter runs " + runs + " name " + PlayerPrefs.GetString("name_player", "none") +
                  " volume " + PlayerPrefs.GetFloat("volume").ToString("F2"));
        PlayerPrefs.SetInt("runs", runs + 1);
        PlayerPrefs.SetString("name@player", "Ada");
        PlayerPrefs.SetFloat("volume", 0.25f * (runs + 1));
    }

    void OnApplicationPause(bool paused)
    {
        Debug.Log(paused ? "PrefsCounter paused" : "PrefsCounter resumed");
    }
}
