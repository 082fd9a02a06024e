using System.Collections;
using VornaEngine;

// A bar that grows from empty to full over a countdown; a stop request ends a running countdown
// within 0.2 real seconds.
public class CooldownBar : MonoBehaviour
{
    [Configured]
    public Component background;
    [Configured]
    public plkDimensionedSprite bar;
    public float fullWidth;
    public bool stopRequested;

    void Awake()
    {
        if (bar != null)
            fullWidth = bar.dimensions.x;
        Hide();
    }

    public void SetFill(float fraction)
    {
        if (bar != null)
            bar.dimensions = new Vector2(fullWidth * fraction, bar.dimensions.y);
    }

    public void Show()
    {
        GameController.SetRendererEnabled(bar, true);
        GameController.SetRendererEnabled(background, true);
        SetFill(0f);
    }

    public void Hide()
    {
        GameController.SetRendererEnabled(bar, false);
        GameController.SetRendererEnabled(background, false);
    }

    public void StartCountdown(float seconds)
    {
        Show();
        StartCoroutine(MakeCountdown(seconds));
    }

    public void StopCountdown()
    {
        StartCoroutine(MakeStopPulse());
        Hide();
    }

    IEnumerator MakeCountdown(float seconds)
    {
        for (float elapsed = 0f; elapsed < seconds; elapsed += Time.deltaTime)
        {
            SetFill((1f / seconds) * elapsed);
            if (stopRequested)
                yield break;
            yield return GameController.EndOfFrame;
        }
        Hide();
    }

    IEnumerator MakeStopPulse()
    {
        stopRequested = true;
        yield return new WaitForSeconds(0.2f * Time.timeScale);
        stopRequested = false;
    }
}
