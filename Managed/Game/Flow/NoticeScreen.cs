using System.Collections;
using VornaEngine;

// A plain screen of the immediate-mode GUI: a title, a message and one button that loads a level.
public class NoticeScreen : MonoBehaviour
{
    public const string PressedLine = "NoticeScreen: loading";
    public const string MessageStyle = "label";

    public GUISkin skin;
    public string title = "Vorna";
    public string levelName = GameNames.GameLevelPath;
    public string message = "The game's data is missing or damaged. Start again to reload it.";
    public bool visible;

    public void Show()
    {
        visible = true;
    }

    void OnGUI()
    {
        GUI.skin = skin;
        if (!visible)
            return;
        int width = Screen.width / 2;
        int quarter = Screen.height / 4;
        int half = Screen.height / 2;
        GUI.Label(new Rect(width - 180, quarter - 20, 360, 45), title);
        GUI.Label(new Rect(width - 180, quarter + 35, 360, 100), message, MessageStyle);
        if (GUI.Button(new Rect(width - 80, half + 50, 160, 40), "OK"))
        {
            Debug.Log(PressedLine);
            StartCoroutine(LoadLevel());
        }
    }

    IEnumerator LoadLevel()
    {
        yield return true;
        Application.LoadLevel(levelName);
    }
}
