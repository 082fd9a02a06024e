using Orvo;
using VornaEngine;

// The short logo scene: music, a fade in from black, the logo folding in at 4 s and out at 14 s
// with three sound cues, a fade to white at 15 s and then the next level, 17 s after the start.
// Meanwhile two scene objects turn slowly. Main thread only.
public class SplashSceneDirector : MonoBehaviour
{
    static GameObject host;
    static AudioSource musicSource;
    static AudioClip musicClip;

    public OrvoGameObject logo;
    public OrvoGameObject fade;
    public OrvoGameObject rotatorA;
    public OrvoGameObject rotatorB;

    public void Start()
    {
        Application.targetFrameRate = 60;
        host = GameObject.Find(GameNames.SceneHostObject);
        if (host != null)
        {
            musicSource = GameSceneDirector.AddMusicSource(host);
            musicClip = Resources.Load(GameNames.SplashMusic, typeof(AudioClip)) as AudioClip;
            musicSource.clip = musicClip;
            musicSource.loop = false;
            musicSource.Play();
            EffectSoundPool.Init(host);
        }
        else
            Debug.LogError("Splash scene director: no object " + GameNames.SceneHostObject +
                           " for the sounds and music");
        rotatorB = OrvoGameObject.FindByName(GameNames.SplashRotatorBObject);
        fade = OrvoGameObject.FindByName(GameNames.FlashObject);
        rotatorA = OrvoGameObject.FindByName(GameNames.SplashRotatorAObject);
        logo = OrvoGameObject.FindByName(GameNames.SplashLogoObject);
        if (logo != null)
        {
            logo.SetActive(false);
            Delayed(OrvoEffect.StartColorBlend(logo, 0f, 0f, 0f, 0f, 1f, 1f, 1f, 1f, 0.3f), 4f, OnLogoShown);
            OrvoEffect unfold =
                Delayed(OrvoEffect.StartSecondTintBlend(logo, 1f, 0f, 1f, 1f, 1f, 1f, 0.4f), 4f, null);
            if (unfold != null)
                unfold.SetOnFinish(OnLogoUnfolded);
            Delayed(OrvoEffect.StartColorBlend(logo, 1f, 1f, 1f, 1f, 0f, 0f, 0f, 0f, 0.24f), 14f, null);
            Delayed(OrvoEffect.StartSecondTintBlend(logo, 1f, 1f, 1f, 0f, 1f, 1f, 0.25f), 14f, OnLogoHiding);
        }
        if (fade != null)
        {
            fade.SetActive(true);
            OrvoEffect fadeIn = OrvoEffect.StartColorBlend(fade, 0f, 0f, 0f, 2f, 0f, 0f, 0f, 0f, 2f);
            if (fadeIn != null)
                fadeIn.SetOnFinish(OnFadeInDone);
            OrvoEffect fadeOut = Delayed(OrvoEffect.StartColorBlend(fade, 0f, 0f, 0f, 0f, 2f, 2f, 2f, 2f, 2f),
                                         15f, OnFadeOutStart);
            if (fadeOut != null)
                fadeOut.SetOnFinish(OnFadeOutDone);
        }
    }

    static OrvoEffect Delayed(OrvoEffect task, float delay, OrvoEffectStart onStart)
    {
        if (task != null)
            task.SetDelay(delay, onStart);
        return task;
    }

    public void Update()
    {
        float dt = Time.deltaTime;
        if (rotatorA != null)
            rotatorA.transform.Rotate(new Vector3(0f, dt, 0f));
        if (rotatorB != null)
            rotatorB.transform.Rotate(new Vector3(0f, -0.2f * dt, 0.1f * dt));
    }

    public void OnLogoShown()
    {
        if (logo != null)
            logo.SetActive(true);
        EffectSoundPool.Play(EffectSoundPool.Clip(3), 1f);
    }

    public void OnLogoUnfolded(bool stopped)
    {
        EffectSoundPool.Play(EffectSoundPool.Clip(10), 1f);
    }

    public void OnLogoHiding()
    {
        EffectSoundPool.Play(EffectSoundPool.Clip(4), 1f);
    }

    public void OnFadeInDone(bool stopped)
    {
        if (fade != null)
            fade.SetActive(false);
    }

    public void OnFadeOutStart()
    {
        if (fade != null)
            fade.SetActive(true);
    }

    public void OnFadeOutDone(bool stopped)
    {
        Application.LoadLevel(GameNames.SplashNextLevel);
    }
}
