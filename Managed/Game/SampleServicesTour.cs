using System;
using System.Globalization;
using System.IO;
using VornaEngine;

// The services level's tour, enabled by the scene bootstrap: installs the shipped database,
// records a win as one alliance (the player argument "win=N", alliance 4 by default) and saves
// it through both stores, shows and hides the message dialog, shares and asks for a review, then
// plays the music states 0 -> 1 -> 2 -> 3 -> 4 -> 5 -> 2 at the game's pause speed and quits when
// the music is back to the main state and has faded in, after ducking, muting and raising the
// music once. The circle outline's progress is logged on the tour's 40th and 50th frames and at
// the end. With "music=0" it leaves the music alone and quits after a second.
public class SampleServicesTour : MonoBehaviour
{
    const string WinKey = "win=";
    const float PauseScale = 0.01f;
    const string NoMusicArgument = "music=0";
    const int QuietFrames = 60;

    const int ClosingFrames = 180;

    int lastState;
    bool introAsked;
    bool alertAsked;
    bool quiet;
    int frames;
    int closingFrame;

    static int AllianceToWin()
    {
        foreach (string argument in Environment.GetCommandLineArgs())
        {
            int alliance;
            if (argument.StartsWith(WinKey, StringComparison.Ordinal) &&
                int.TryParse(argument.Substring(WinKey.Length), NumberStyles.Integer,
                             CultureInfo.InvariantCulture, out alliance) &&
                ProgressRecord.SlotOfAlliance(alliance) >= 0)
                return alliance;
        }
        return 4;
    }

    void Start()
    {
        LocalDatabase database = LocalDatabase.Instance;
        Debug.Log("Services: database " + (File.Exists(database.WritablePath) ? "installed" : "missing"));

        ProgressRecord record = ProgressRecord.Instance;
        record.Load();
        int alliance = AllianceToWin();
        int slot = ProgressRecord.SlotOfAlliance(alliance);
        record.played[slot]++;
        record.won[slot]++;
        record.Save();
        Debug.Log("Services: won as alliance " + alliance + ", slot " + slot + " played " +
                  record.played[slot] + ", completion " +
                  record.completion.ToString("0.0", CultureInfo.InvariantCulture));

        ShowAndHideTheMessage();
        SceneBootstrap.AskForReview();
        SocialShare.Instance.ShareOnFacebook();
        SocialShare.Instance.ShareOnTwitter();

        quiet = Array.IndexOf(Environment.GetCommandLineArgs(), NoMusicArgument) >= 0;
        if (quiet)
            return;
        // The intro starts on the next frame, the first whose time is counted at the pause speed.
        Time.timeScale = PauseScale;
        Time.fixedDeltaTime = 0.02f * PauseScale;
    }

    // The bootstrap's message dialog of this layout: shown twice (the second replaces the first)
    // and hidden twice (the second finds none).
    static void ShowAndHideTheMessage()
    {
        SceneBootstrap bootstrap = FindObjectOfType(typeof(SceneBootstrap)) as SceneBootstrap;
        if (bootstrap == null)
            return;
        bootstrap.dialogShownChanged += (sender, shown) =>
            Debug.Log("Services: message dialog " + (shown.shown ? "shown" : "hidden"));
        bootstrap.ShowMessage(GameTexts.Get("share", "confirmButton"), "", null, null);
        bootstrap.ShowMessage(GameTexts.Get("share", "confirmButton"), "", null, null);
        GameObject dialog = bootstrap.dialogInstance;
        Transform parent = dialog != null ? dialog.transform.parent : null;
        Debug.Log("Services: message dialog " + (dialog != null ? dialog.name : "none") + " under " +
                  (parent != null ? parent.name : "nothing"));
        bootstrap.HideMessage();
        bootstrap.HideMessage();
    }

    static void LogCircle(string when)
    {
        CircleOutline circle = FindObjectOfType(typeof(CircleOutline)) as CircleOutline;
        if (circle != null)
            Debug.Log("Services: circle outline " + when + ": " + circle.PointsWritten + " of " +
                      circle.VertexCount + " points");
    }

    // Ducked, muted, raised again: the music source's volume each time.
    static void ChangeVolumes()
    {
        GameSoundManager sound = GameSoundManager.Instance;
        sound.DuckMusic();
        float ducked = sound.musicSource.volume;
        sound.UnduckMusic();
        sound.SetMusicVolume(0f);
        float muted = sound.musicSource.volume;
        sound.SetMusicVolume(0.6f);
        float raised = sound.musicSource.volume;
        Debug.Log("Services: music ducked " + ducked.ToString("0.00", CultureInfo.InvariantCulture) +
                  ", muted " + muted.ToString("0.00", CultureInfo.InvariantCulture) + ", raised " +
                  raised.ToString("0.00", CultureInfo.InvariantCulture));
    }

    void Update()
    {
        ++frames;
        if (frames == 40 || frames == 50)
            LogCircle("at frame " + frames);
        if (quiet)
        {
            if (frames == QuietFrames)
                Application.Quit();
            return;
        }
        // The first frame still ran at full speed (its time came before the change).
        if (!introAsked && frames >= 2)
        {
            introAsked = true;
            GameSoundManager.Instance.SetMusicState((int)MusicState.Intro);
            lastState = GameSoundManager.Instance.musicState;
            return;
        }
        if (closingFrame > 0 && frames == closingFrame)
        {
            ChangeVolumes();
            LogCircle("at the end");
            Debug.Log("Services: music tour done");
            Application.Quit();
        }
        int state = GameSoundManager.Instance.musicState;
        if (state == lastState)
            return;
        if (state == (int)MusicState.Main && !alertAsked)
        {
            alertAsked = true;
            GameSoundManager.Instance.SetMusicState((int)MusicState.Alert);
        }
        else if (state == (int)MusicState.Main && lastState == (int)MusicState.Aftermath)
            // Three seconds more, so the main music fades in before the run ends.
            closingFrame = frames + ClosingFrames;
        lastState = GameSoundManager.Instance.musicState;
    }
}
