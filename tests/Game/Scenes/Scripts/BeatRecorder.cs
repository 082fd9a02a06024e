using Orvo;
using VornaEngine;

// Sits after the relay on the object whose clip calls the strike scene's beats: each event
// reaches the relay first, then this, which prints the beat with what the relay's handler did.
public class BeatRecorder : MonoBehaviour
{
    public static int beats;
    public static int frame;
    public static int columnUpFrame = -1;
    public static int columnDownFrame = -1;
    public static int flashFrame = -1;

    void Beat(string name, string effect)
    {
        ++beats;
        string sounds = SceneKit.NewSounds();
        SceneKit.Line("beat " + beats + " " + name + ": " + effect +
                      (sounds.Length > 0 ? "; sounds " + sounds : ""));
    }

    static string Active(OrvoGameObject o)
    {
        return o != null && o.gameObject.activeSelf ? "active" : "inactive";
    }

    static int Flying()
    {
        int n = 0;
        foreach (HomingMissile m in Resources.FindObjectsOfTypeAll(typeof(HomingMissile)))
            if (m.gameObject.activeSelf && m.renderer.enabled)
                ++n;
        return n;
    }

    static int Shots()
    {
        int n = 0;
        for (OrvoPooledNode node = OrvoPooledNode.FirstActive(LaserShot.shotPool);
             node != OrvoPooledNode.ActiveEnd(LaserShot.shotPool); node = node.next)
            ++n;
        return n;
    }

    static string Channel(int k)
    {
        return SceneKit.V4(CentralObject.glowObject.vectorSlots[k].vectorValue);
    }

    public void OnPlayLaunch()
    {
        Beat("OnPlayLaunch",
             "launch clip playing " + LaunchColumn.instance.animation.IsPlaying(GameNames.LaunchClip));
    }

    public void OnLaunchGlows()
    {
        Beat("OnLaunchGlows", "jobs on the glows " + CinematicProbe.JobsOn(LaunchColumn.glowA) + " " +
                                  CinematicProbe.JobsOn(LaunchColumn.glowB));
    }

    public void OnColumnUp()
    {
        columnUpFrame = frame;
        Beat("OnColumnUp", "column " + Active(LaunchColumn.column) + ", jobs on it " +
                               CinematicProbe.JobsOn(LaunchColumn.column));
    }

    public void OnColumnDown()
    {
        columnDownFrame = frame;
        Beat("OnColumnDown", "jobs on the column " + CinematicProbe.JobsOn(LaunchColumn.column));
    }

    public void OnGlowPulse()
    {
        Beat("OnGlowPulse", "launch column's object " +
                                (LaunchColumn.instance.gameObject.activeSelf ? "active" : "inactive") +
                                ", jobs on the glow " + CinematicProbe.JobsOn(CentralObject.glowObject));
    }

    public void OnShowBanner()
    {
        Beat("OnShowBanner", "banner " + Active(GameSceneDirector.banner) + ", central object's materials " +
                                 SceneKit.CoreMaterials());
    }

    public void OnGlowSpark()
    {
        Beat("OnGlowSpark", "jobs on the glow " + CinematicProbe.JobsOn(CentralObject.glowObject));
    }

    public void OnMissilesA()
    {
        Beat("OnMissilesA", "missiles flying " + Flying());
    }

    public void OnMissilesB()
    {
        Beat("OnMissilesB", "missiles flying " + Flying());
    }

    public void OnLaser0()
    {
        Beat("OnLaser0", "shots " + Shots() + ", channel 0 " + Channel(0));
    }

    public void OnLaser1()
    {
        Beat("OnLaser1", "shots " + Shots() + ", channel 1 " + Channel(1));
    }

    public void OnLaser2()
    {
        Beat("OnLaser2", "shots " + Shots() + ", channel 2 " + Channel(2));
    }

    public void OnLaser3()
    {
        Beat("OnLaser3", "shots " + Shots() + ", channel 3 " + Channel(3));
    }

    public void OnBeam()
    {
        Beat("OnBeam", "core " + (BeamWeapon.beams[0].gameObject.activeSelf ? "active" : "inactive") +
                           " at state " + BeamWeapon.state[0]);
    }

    public void OnShowPopup()
    {
        Beat("OnShowPopup", "popup " + Active(GameSceneDirector.popup) + ", jobs on it " +
                                CinematicProbe.JobsOn(GameSceneDirector.popup));
    }

    public void OnHidePopup()
    {
        Beat("OnHidePopup", "popup " + Active(GameSceneDirector.popup) + ", jobs on it " +
                                CinematicProbe.JobsOn(GameSceneDirector.popup));
    }

    public void OnLightShake()
    {
        Beat("OnLightShake", "camera shakes " + CinematicProbe.Shakes());
    }

    public void OnHeavyShake()
    {
        Beat("OnHeavyShake", "camera shakes " + CinematicProbe.Shakes());
    }

    public void OnSoundCue()
    {
        Beat("OnSoundCue", "");
    }

    public void OnWhiteFlash()
    {
        flashFrame = frame;
        Beat("OnWhiteFlash", "flash " + Active(GameSceneDirector.flash) + " at tint " +
                                 SceneKit.V4(GameSceneDirector.flash.colorProperty.vectorValue));
    }
}
