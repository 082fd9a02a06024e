using VornaEngine;

// The button that raises PressedDown once its press's scale animation is done and sends its click
// message without an argument.
public class plkButton : plkPressButton<plkButton>
{
    protected override bool RaisesDownAtStart
    {
        get {
            return false;
        }
    }

    protected override void SendClickMessage()
    {
        messageTarget.SendMessage(message);
    }
}
