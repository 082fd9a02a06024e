using System.Collections.Generic;
using VornaEngine;

// The button that raises PressedDown as soon as a press starts (before the scale animation, and
// not again after it) and sends its click message, prefixed, with one list object as argument.
public class plkButtonFH : plkPressButton<plkButtonFH>
{
    const string MessagePrefix = "On";

    // Made on the first click and passed to every click message after it.
    public List<object> messageArgument;

    protected override bool RaisesDownAtStart
    {
        get {
            return true;
        }
    }

    protected override void SendClickMessage()
    {
        if (messageArgument == null)
            messageArgument = new List<object>();
        messageTarget.SendMessage(MessagePrefix + message, messageArgument);
    }
}
