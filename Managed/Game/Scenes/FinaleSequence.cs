using Orvo;
using VornaEngine;

// The strike scene's last beat, started at the white flash's brightest: the finale camera takes
// over from the main camera, the logos and the stage go, an overlay shows; 6 s on a shader value
// of the finale's own object sweeps from -0.3 to 1.3 in 0.8 s with two sounds, at 11.5 s the
// overlay fades for 1.2 s and then the next level loads.
public class FinaleSequence : OrvoGameObject
{
    const int kClearSolidColour = 2;

    // The overlay the finale shows and fades (the framework object has its own overlayObject).
    public static OrvoGameObject finaleOverlay { get; private set; }

    public void Play()
    {
        Camera main = Camera.main;
        if (main != null)
            main.gameObject.SetActive(false);
        OrvoGameObject finaleCamera = GameSceneDirector.finaleCamera;
        Camera view = finaleCamera != null ? finaleCamera.GetComponent<Camera>() : null;
        if (view != null)
        {
            view.clearFlags = (CameraClearFlags)kClearSolidColour;
            view.backgroundColor = new Color(0f, 0f, 0f, 0f);
        }
        Hide(GameSceneDirector.firstLogo);
        Hide(GameSceneDirector.secondLogo);
        Hide(GameSceneDirector.stage);
        finaleOverlay = FindByName(GameNames.FinaleOverlayObject);
        if (finaleOverlay != null)
            finaleOverlay.SetActive(true);
        SetActive(true);

        OrvoEffect sweep = OrvoEffect.StartPulseRamp(this, -0.3f, 1.3f, 0.8f);
        if (sweep != null)
        {
            sweep.SetDelay(6f, OnSweepStart);
            sweep.SetOnFinish(OnSweepDone);
        }
        OrvoEffect fade = OrvoEffect.StartColorBlend(finaleOverlay, 1f, 1f, 1f, 1f, 0f, 0f, 0f, 0f, 1.2f);
        if (fade != null)
        {
            fade.SetDelay(11.5f, null);
            fade.SetOnFinish(OnOverlayFaded);
        }
    }

    static void Hide(OrvoGameObject o)
    {
        if (o != null)
            o.SetActive(false);
    }

    public void OnSweepStart()
    {
        EffectSoundPool.Play(EffectSoundPool.Clip(7), 1f);
    }

    public void OnSweepDone(bool stopped)
    {
        EffectSoundPool.Play(EffectSoundPool.Clip(8), 1f);
    }

    public void OnOverlayFaded(bool stopped)
    {
        Application.LoadLevel(GameNames.FinaleNextLevel);
    }
}
