using VornaEngine;

// Raises its sprite's alpha to a target over a duration of real time whenever the sprite is shown
// below it: the radial menu shows its fade sprites transparent and this brings them in, at the
// same pace while the game is slowed. With the game stopped the alpha holds.
public class SpriteFadeIn : MonoBehaviour
{
    public plkBaseSprite sprite;
    public float alpha = 1f;
    public float duration = 0.3f;

    void Awake()
    {
        if (sprite == null)
            sprite = GetComponent<plkBaseSprite>();
    }

    void Update()
    {
        Step(RealTime.HeldDelta);
    }

    // One step of real seconds; nothing while the sprite is hidden or already there.
    public void Step(float seconds)
    {
        if (sprite == null || seconds <= 0f)
            return;
        Renderer shown = sprite.GetComponent<Renderer>();
        if (shown == null || !shown.enabled)
            return;
        Color colour = sprite.color;
        if (colour.a >= alpha)
            return;
        double rise = duration > 0f ? (double)alpha * seconds / duration : alpha;
        colour.a = (float)System.Math.Min(alpha, colour.a + rise);
        sprite.color = colour;
    }
}
