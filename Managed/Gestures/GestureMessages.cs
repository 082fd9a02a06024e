namespace Gestures
{
// The message names of the gesture library, shared by the emitters, the recognizers, the
// toolbox behaviours and the game: a receiver's handler method is named exactly as its message.
public static class GestureMessages
{
    // Sent to the driver's object with an InputSourceSelection before it installs its source.
    public const string SelectInputSource = "OnSelectFingerInputSource";

    public const string FingerDown = "OnFingerDown";
    public const string FingerUp = "OnFingerUp";
    public const string FingerHover = "OnFingerHover";
    public const string FingerMove = "OnFingerMove";
    public const string FingerStationary = "OnFingerStationary";

    // The recognizers' default event messages.
    public const string Tap = "OnTap";
    public const string Drag = "OnDrag";
    public const string LongPress = "OnLongPress";
    public const string Swipe = "OnSwipe";
    public const string Pinch = "OnPinch";
    public const string Twist = "OnTwist";
    public const string TwoFingerDrag = "OnTwoFingerDrag";
    // The gesture set-up's further recognizers.
    public const string DoubleTap = "OnDoubleTap";
    public const string TwoFingerTap = "OnTwoFingerTap";
    public const string TwoFingerSwipe = "OnTwoFingerSwipe";
    public const string TwoFingerLongPress = "OnTwoFingerLongPress";
    public const string CustomGesture = "OnCustomGesture";
}
}
