using Orvo;
using VornaEngine;

// The strike scene's beats, one handler per animation event of its clips: the launch, the
// column of light, glow pulses, missile and laser salvos, the beam, the banner and popup, camera
// shakes, sounds and the white flash that hands over to the finale. No state of its own.
public class CinematicEvents : MonoBehaviour
{
    const float kMissileSpeed = 1.25f;

    public void OnPlayLaunch()
    {
        LaunchColumn.PlayLaunch();
    }

    public void OnLaunchGlows()
    {
        LaunchColumn.FlashGlows();
    }

    public void OnColumnUp()
    {
        LaunchColumn.RaiseColumn();
    }

    public void OnColumnDown()
    {
        LaunchColumn.LowerColumn();
    }

    public void OnGlowPulse()
    {
        CentralObject.PulseGlow();
        Sound(5);
        if (LaunchColumn.instance != null)
            LaunchColumn.instance.gameObject.SetActive(false);
    }

    public void OnShowBanner()
    {
        GameSceneDirector.ShowBanner();
    }

    public void OnGlowSpark()
    {
        CentralObject.SparkGlow();
        Sound(6);
    }

    public void OnMissilesA()
    {
        Salvo(0, 1);
    }

    public void OnMissilesB()
    {
        Salvo(4, 5);
    }

    public void OnLaser0()
    {
        Laser(0);
    }

    public void OnLaser1()
    {
        Laser(1);
    }

    public void OnLaser2()
    {
        Laser(2);
    }

    public void OnLaser3()
    {
        Laser(3);
    }

    public void OnBeam()
    {
        if (CentralObject.instance != null)
            BeamWeapon.Fire(CentralObject.instance.transform.position);
    }

    public void OnShowPopup()
    {
        GameSceneDirector.ShowPopup();
        Sound(3);
    }

    public void OnHidePopup()
    {
        GameSceneDirector.HidePopup();
        Sound(4);
    }

    public void OnLightShake()
    {
        Camera main = Camera.main;
        if (main != null)
            OrvoEffect.StartFadingShake(main.transform, 0.001f, 6f);
    }

    public void OnHeavyShake()
    {
        Camera main = Camera.main;
        OrvoEffect shake = main != null ? OrvoEffect.StartFadingShake(main.transform, 0.008f, 5f) : null;
        if (shake != null)
            shake.SetCurve(OrvoEffect.CurveSine, 0.5f, 1f, 0f);
    }

    public void OnSoundCue()
    {
        Sound(9);
    }

    public void OnWhiteFlash()
    {
        OrvoGameObject flash = GameSceneDirector.flash;
        if (flash == null)
            return;
        flash.SetActive(true);
        OrvoEffect rise = OrvoEffect.StartColorBlend(flash, 0f, 0f, 0f, 0f, 2f, 2f, 2f, 2f, 3f);
        if (rise != null)
            rise.SetOnFinish(OnFlashPeak);
    }

    // The finale starts at the flash's brightest, while the flash fades out over 2 s.
    public void OnFlashPeak(bool stopped)
    {
        OrvoGameObject flash = GameSceneDirector.flash;
        if (flash != null)
            OrvoEffect.StartColorBlend(flash, 2f, 2f, 2f, 2f, 0f, 0f, 0f, 0f, 2f);
        OrvoGameObject finale = GameSceneDirector.finaleObject;
        FinaleSequence sequence = finale != null ? finale.GetComponent<FinaleSequence>() : null;
        if (sequence != null)
            sequence.Play();
    }

    static void Sound(int clip)
    {
        EffectSoundPool.Play(EffectSoundPool.Clip(clip), 1f);
    }

    // The two missiles leave splayed to either side of the world's forward axis.
    static void Salvo(int first, int second)
    {
        Transform aim = CentralObject.instance != null ? CentralObject.instance.transform : null;
        if (aim == null)
            return;
        OrvoGameObject a = Point(GameSceneDirector.missilePoints, first);
        OrvoGameObject b = Point(GameSceneDirector.missilePoints, second);
        if (a != null)
            MissileLauncher.Launch(a.transform.position, new Vector3(-0.5f, 0f, 1f), aim, kMissileSpeed);
        if (b != null)
            MissileLauncher.Launch(b.transform.position, new Vector3(0.5f, 0f, 1f), aim, kMissileSpeed);
    }

    static void Laser(int k)
    {
        OrvoGameObject launcher = Point(GameSceneDirector.laserLaunchers, k);
        if (launcher == null || CentralObject.instance == null)
            return;
        Vector3 from = launcher.transform.position;
        LaserShot.Fire(launcher, from, CentralObject.instance.transform.position - from);
    }

    static OrvoGameObject Point(OrvoGameObject[] points, int index)
    {
        return points != null && index < points.Length ? points[index] : null;
    }
}
