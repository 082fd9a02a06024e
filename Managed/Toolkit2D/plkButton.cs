using VornaEngine;

// The button that raises PressedDown once its press's scale animation is done and sends its click
// message without an argument.
public class plkButton : plkPressButton<plkButton>
{
    public float pressScale = 1.1f;
    public float scaleDuration = 0.05f;
    public float clickHold = 0.3f;

    protected override bool RaisesDownAtStart => false;
    protected override float PressScale => pressScale;
    protected override float ScaleDuration => scaleDuration;
    protected override float ClickHold => clickHold;

    protected override void SendClickMessage()
    {
        messageTarget.SendMessage(message);
    }
}
