// The gesture state of a TapWalker.
public enum TapWalkPhase
{
    Idle = 0,
    FirstTouch = 1,
    Walking = 2,
    SecondTouch = 3,
    Pinching = 4,
    Twisting = 5,
    AwaitRelease = 6,
}
