using System.Collections.Generic;
using VornaEngine;

// Hears the messages the camera sends the nation dialog and the screen-state controller.
public class GlobeMessageProbe : MonoBehaviour
{
    public readonly List<string> heard = new List<string>();

    public void SetTapBlocked(bool blocked)
    {
        heard.Add("SetTapBlocked " + blocked);
    }
    public void HidePanels()
    {
        heard.Add("HidePanels");
    }
    public void SetGlobeMoved(bool moved)
    {
        heard.Add("SetGlobeMoved " + moved);
    }
}
