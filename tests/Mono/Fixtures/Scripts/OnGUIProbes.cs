using System;
using VornaEngine;

namespace CoroutineScripts
{
// A script whose OnGUI traces each call (its label and the event type), then does what its mode
// says: "exit" leaves through ExitGUI, "throw" throws, "use" uses a mouse-down, "layout" reserves
// a rectangle of the automatic layout, "call" runs the body the test gave it.
public class OnGUIProbe : MonoBehaviour
{
    public string label = "probe";
    public string mode = "";
    public int depth = 1;
    public Action body;

    void OnGUI()
    {
        GUI.depth = depth;
        Trace.Add(label + " " + Event.current.type);
        if (mode == "exit")
            GUIUtility.ExitGUI();
        else if (mode == "throw")
            throw new InvalidOperationException("probe failed in OnGUI");
        else if (mode == "use" && Event.current.type == EventType.MouseDown)
            Event.current.Use();
        else if (mode == "call" && body != null)
            body();
        else if (mode == "layout")
            GUILayoutUtility.GetRect(10f, 10f, GUIStyle.none);
    }
}
}
