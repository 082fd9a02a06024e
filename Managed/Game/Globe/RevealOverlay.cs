using System.Collections;
using System.Collections.Generic;
using VornaEngine;

// The globe's reveal overlay, as far as the game flow starts it: its texture put back, and the
// intro and the countdown a game start runs. Their beats and painting are still to come (the
// README's Not yet): both end at once.
public class RevealOverlay : MonoBehaviour
{
    public Texture2D workingTexture;
    public Texture2D pristineTexture;

    public void CopyTexture()
    {
        CraterPainter.CopyPixels(workingTexture, pristineTexture);
    }

    // Reveals the areas of the given objects.
    public IEnumerator StartIntro(IList<Component> revealed)
    {
        yield break;
    }

    public IEnumerator Countdown()
    {
        yield break;
    }
}
