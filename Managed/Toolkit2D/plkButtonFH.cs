using System.Collections.Generic;
using VornaEngine;

// The button that raises PressedDown as soon as a press starts (before the scale animation, and
// not again after it) and sends its click message, prefixed, with one list object as argument.
public class plkButtonFH : plkPressButton<plkButtonFH>
{
    const string MessagePrefix = "On";

    // Stored right after the message, before the tuning fields; made on the first click when
    // none, and passed to every click message after it.
    public List<string> messageArgument;
    public float pressScale = 1.1f;
    public float scaleDuration = 0.05f;
    public float clickHold = 0.3f;

    protected override void SendClickMessage()
    {
        if (messageArgument == null)
            messageArgument = new List<string>();
        messageTarget.SendMessage(MessagePrefix + message, messageArgument);
    }

    protected override bool RaisesDownAtStart => true;
    protected override float PressScale => pressScale;
    protected override float ScaleDuration => scaleDuration;
    protected override float ClickHold => clickHold;
}
