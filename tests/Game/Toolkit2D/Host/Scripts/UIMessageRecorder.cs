using System.Collections.Generic;
using VornaEngine;

// Receives an item's messages and notes them in order.
public class UIMessageRecorder : MonoBehaviour
{
    public readonly List<string> received = new List<string>();

    public void OnItemPress(plkUIItem item)
    {
        received.Add("press " + item.name);
    }

    public void OnItemClick(plkUIItem item)
    {
        received.Add("click " + item.name);
    }

    public void OnToggle(plkUIToggleButton button)
    {
        received.Add("toggle " + button.name);
    }

    public void OnItemRelease(plkUIItem item)
    {
        received.Add("release " + item.name);
    }

    // A button's prefixed click message "Play" and the list it came with.
    public readonly List<object> arguments = new List<object>();
    public void OnPlay(List<string> argument)
    {
        received.Add("play");
        arguments.Add(argument);
    }

    public void OnFieldEdited(plkUITextInput field)
    {
        received.Add("edited " + field.Text);
    }
}
