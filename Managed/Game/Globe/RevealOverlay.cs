using System.Collections;
using System.Collections.Generic;
using VornaEngine;

// The overlay over the globe, a veil over what the player has not seen: its material colour's
// alpha is its visibility, and its texture's alpha is raised in 28-texel patches to reveal areas
// (the level's shader opens the veil there). At a game's start the intro reveals the
// player's nations, counts four one-second beats with sounds and fades the overlay in (or the
// countdown counts the beats alone); the player's research fades it out. The intro and the
// fade-out cancel each other through short pulses.
public class RevealOverlay : MonoBehaviour
{
    public const int HalfSize = 28;
    public const float BeatSeconds = 1f;
    public const float FadeOutSeconds = 2f;
    public const float PulseRealSeconds = 0.2f;
    public const int BeatSound = 6;
    public const int LastBeatSound = 7;
    const float kRevealHeight = 100f;

    public Renderer overlayRenderer;
    public Texture2D workingTexture;
    public Texture2D pristineTexture;
    public GameSoundManager soundManager;
    public bool cancelIntro;
    public bool cancelFade;

    static readonly GlobeBrush.AlphaRule s_Rule = RevealAlpha;
    GlobeBrush.PristinePixels m_Pristine;

    public static float RevealAlpha(double r, float oldAlpha)
    {
        if (r < 0.95)
            return 1f;
        if (r > 0.95 && r < 1.0)
            return (float)System.Math.Min(1.0, 1.0 - (r - 0.95) * 20.0 + oldAlpha);
        return oldAlpha;
    }

    public bool Paint(Vector3 point)
    {
        Vector2 uv;
        if (!GlobeBrush.HitGlobe(point, out uv))
            return false;
        if (overlayRenderer == null || overlayRenderer.sharedMaterial == null)
            return false;
        var texture =
            overlayRenderer.sharedMaterial.GetTexture(GameNames.OverlayTextureProperty) as Texture2D;
        if (texture == null)
            return false;
        workingTexture = texture;
        GlobeBrush.PaintAndApply(texture, uv, HalfSize, s_Rule);
        return true;
    }

    // The revealed patches are put back, and the overlay is off again as the scene starts it: it
    // veils all that is not revealed, so a reset left on would veil the menu's globe and a war
    // that opens with the countdown alone. The next intro switches it on.
    public void CopyTexture()
    {
        GlobeBrush.CopyPixels(workingTexture, pristineTexture, ref m_Pristine);
        if (overlayRenderer != null)
            overlayRenderer.enabled = false;
    }

    public void Restore()
    {
        CopyTexture();
    }

    void SetAlpha(Color rgb, float alpha)
    {
        if (overlayRenderer != null && overlayRenderer.sharedMaterial != null)
            overlayRenderer.sharedMaterial.color = new Color(rgb.r, rgb.g, rgb.b, alpha);
    }

    Color SharedColour()
    {
        return overlayRenderer != null && overlayRenderer.sharedMaterial != null
                   ? overlayRenderer.sharedMaterial.color
                   : Color.White;
    }

    void Play(int sound)
    {
        if (soundManager != null)
            soundManager.PlaySound(sound);
    }

    // One second of game time; false when the flag rose meanwhile.
    IEnumerator Beat(bool fade, bool[] cancelled)
    {
        float elapsed = 0f;
        while (elapsed < BeatSeconds)
        {
            if (fade ? cancelFade : cancelIntro)
            {
                cancelled[0] = true;
                yield break;
            }
            yield return new WaitForEndOfFrame();
            elapsed += Time.deltaTime;
        }
    }

    // Reveals the areas above the given objects, then the beats and the fade-in.
    public IEnumerator StartIntro(IList<Component> revealed)
    {
        StartCoroutine(CancelFadePulse());
        SetAlpha(SharedColour(), 0f);
        if (revealed != null)
        {
            for (int i = 0; i < revealed.Count; i++)
            {
                if (revealed[i] != null)
                    Paint(revealed[i].transform.position + revealed[i].transform.up * kRevealHeight);
            }
        }
        Color saved = overlayRenderer != null && overlayRenderer.material != null
                          ? overlayRenderer.material.color
                          : Color.White;
        yield return new WaitForSeconds(BeatSeconds);
        bool[] cancelled = new bool[1];
        for (int beat = 1; beat <= 4; beat++)
        {
            IEnumerator wait = Beat(false, cancelled);
            while (wait.MoveNext())
                yield return wait.Current;
            if (cancelled[0])
            {
                SetAlpha(saved, 1f);
                yield break;
            }
            Play(beat < 4 ? BeatSound : LastBeatSound);
        }
        if (overlayRenderer != null)
            overlayRenderer.enabled = true;
        float elapsed = 0f;
        while (elapsed < 1f)
        {
            if (cancelIntro)
            {
                SetAlpha(saved, 1f);
                yield break;
            }
            SetAlpha(saved, elapsed / 1f);
            yield return new WaitForEndOfFrame();
            elapsed += Time.deltaTime;
        }
    }

    public IEnumerator Countdown()
    {
        yield return new WaitForSeconds(BeatSeconds);
        bool[] cancelled = new bool[1];
        for (int beat = 1; beat <= 4; beat++)
        {
            IEnumerator wait = Beat(false, cancelled);
            while (wait.MoveNext())
                yield return wait.Current;
            if (cancelled[0])
                yield break;
            Play(beat < 4 ? BeatSound : LastBeatSound);
        }
    }

    public IEnumerator FadeOut()
    {
        StartCoroutine(CancelIntroPulse());
        Color saved = SharedColour();
        float elapsed = 0f;
        while (elapsed < FadeOutSeconds)
        {
            if (cancelFade)
            {
                SetAlpha(saved, 0f);
                yield break;
            }
            SetAlpha(saved, 1f - elapsed / FadeOutSeconds);
            yield return new WaitForEndOfFrame();
            elapsed += Time.deltaTime;
        }
        if (overlayRenderer != null)
            overlayRenderer.enabled = false;
    }

    public IEnumerator CancelIntroPulse()
    {
        cancelIntro = true;
        yield return new WaitForSeconds(PulseRealSeconds * Time.timeScale);
        cancelIntro = false;
    }

    public IEnumerator CancelFadePulse()
    {
        cancelFade = true;
        yield return new WaitForSeconds(PulseRealSeconds * Time.timeScale);
        cancelFade = false;
    }
}
