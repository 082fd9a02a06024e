using System.Collections;
using VornaEngine;

// The title screen's intro: its lines typed one after another, then for fifteen seconds a
// reveal (the backdrop fades in, the markers drop in one after another with a squash, the banner
// halves open sideways from the centre and the headline fades in while the lines fade out), and
// a closing line typed at the end. It counts game time.
public class TitleIntro : MonoBehaviour
{
    public const float RevealSeconds = 15f;

    [Configured]
    public plkBaseSprite backdrop;
    [Configured]
    public plkBaseSprite[] markers = new plkBaseSprite[0];
    // Marker i drops in at 5 + 0.3 x its delay seconds into the reveal.
    [Configured]
    public float[] markerDelays = new float[0];
    [Configured]
    public plkBaseSprite[] bannerHalves = new plkBaseSprite[2];
    [Configured]
    public plkTextMesh[] introLines = new plkTextMesh[0];
    [Configured]
    public plkTextMesh headline;
    public GameController gameController;
    [Configured]
    public plkTextMesh closingText;
    public float spriteScale = 2.0f;

    void Start()
    {
        if (SceneBootstrap.Instance != null && SceneBootstrap.Instance.GameController != null)
            gameController = SceneBootstrap.Instance.GameController;
    }

    // The intro, for the game controller to start on itself; the lines type on this behaviour.
    public IEnumerator Play()
    {
        if (gameController == null && SceneBootstrap.Instance != null)
            gameController = SceneBootstrap.Instance.GameController;
        for (int i = 0; i < introLines.Length; i++)
        {
            plkTextMesh line = introLines[i];
            if (line != null)
            {
                if (gameController != null)
                    StartCoroutine(gameController.TypeText(line.text, line, GameController.TitleTyping));
                GameController.SetRendererEnabled(line, true);
            }
            yield return new WaitForSeconds(2f);
        }
        yield return new WaitForSeconds(3f);
        float start = Time.time;
        GameController.SetRendererEnabled(backdrop, true);
        for (int i = 0; i < bannerHalves.Length; i++)
            GameController.SetRendererEnabled(bannerHalves[i], true);
        for (int i = 0; i < markers.Length; i++)
            GameController.SetRendererEnabled(markers[i], true);
        if (headline != null)
        {
            Color own = headline.color;
            headline.color = new Color(own.r, own.g, own.b, 0f);
            GameController.SetRendererEnabled(headline, true);
        }
        float elapsed = 0f;
        while (elapsed < RevealSeconds)
        {
            elapsed = Time.time - start;
            Reveal(elapsed);
            yield return GameController.EndOfFrame;
        }
        if (closingText != null)
        {
            if (gameController != null)
                StartCoroutine(gameController.TypeText(closingText.text, closingText, GameController.ResultTyping));
            GameController.SetRendererEnabled(closingText, true);
        }
    }

    // Everything of the reveal at this many seconds into it.
    public void Reveal(float elapsed)
    {
        float s = spriteScale;
        if (backdrop != null)
            backdrop.color = new Color(1f, 1f, 1f, Mathf.Min((float)(0.05 * elapsed), 1f));
        for (int i = 0; i < introLines.Length; i++)
        {
            if (introLines[i] == null)
                continue;
            introLines[i].color = new Color(1f, 1f, 1f, Mathf.Max((float)(1.0 - 0.2 * elapsed), 0f));
            introLines[i].Commit();
        }
        for (int i = 0; i < markers.Length; i++)
        {
            if (markers[i] == null)
                continue;
            float delay = i < markerDelays.Length ? markerDelays[i] : 0f;
            float e = (float)(elapsed - (0.3 * delay + 5.0));
            float height = Mathf.Min(Mathf.Max((float)(2.0 - 3.0 * e), 0.5f), 2f);
            markers[i].scale = new Vector3(0.5f * s, height * s, 0.5f * s);
            markers[i].color = new Color(1f, 1f, 1f, e);
        }
        float opened = (float)(0.25 * (elapsed - 4.0));
        if (bannerHalves.Length > 0 && bannerHalves[0] != null)
            bannerHalves[0].scale = new Vector3(Mathf.Max(0f, Mathf.Min(opened, 0.5f)) * s, 0.5f * s, 0.5f * s);
        if (bannerHalves.Length > 1 && bannerHalves[1] != null)
            bannerHalves[1].scale = new Vector3(Mathf.Min(0f, Mathf.Max(-opened, -0.5f)) * s, 0.5f * s, 0.5f * s);
        if (headline != null)
        {
            Color own = headline.color;
            headline.color = new Color(own.r, own.g, own.b, Mathf.Min(Mathf.Max(elapsed - 4f, 0f), 1f));
            headline.Commit();
        }
    }
}
