// A sprite animator on the UI clock, so it keeps playing while the game is paused.
public class plkUISpriteAnimator : plkSpriteAnimator
{
    protected override void UpdatePerFrame()
    {
        UpdateAnimation(plkUITime.deltaTime);
    }
}
