using System.Collections.Generic;
using System.Globalization;
using VornaEngine;

// Pause, game speed and the settings panel. The game runs at 1.0 or, with the speed button, at
// 3.0; paused and while the in-game menu is open it runs at 0.01 (the world barely moves). Every
// change but the speed button's sets the fixed time step to 0.02 times the new scale.
//
// Pauses nest: help pages shown while paused, or the results' pages under a pause, count as one
// more pause each; only the first saves the speed and only the last brings it back.
public partial class GameController
{
    // The camera's goal distances: paused, with the in-game menu, and after leaving a game.
    public const float PausedDistance = 400f;
    public const float MenuDistance = 300f;
    public const float LeftGameDistance = 150f;
    // The five quality levels of the settings panel.
    public const int QualityLevels = 5;
    const int NewGameDefinition = 0;
    const int RestartDefinition = 1;
    const int QuitDefinition = 2;
    const int MenuOpenedDefinition = 3;
    const int MenuClosedDefinition = 4;

    static void SetTimeScale(float scale)
    {
        Time.timeScale = scale;
        Time.fixedDeltaTime = (float)((double)scale * FixedStepAtNormalSpeed);
    }

    public void ToggleGameSpeed()
    {
        float scale = Time.timeScale;
        if (scale == NormalSpeed)
        {
            SetSprite(speedButton, GameNames.SpeedButtonFastSprite);
            SetSprite(speedIcon, GameNames.SpeedIconFastSprite);
            if (fastAnimation != null)
                fastAnimation.Play();
            if (fastIndicator != null)
                fastIndicator.SetActive(true);
            Time.timeScale = FastSpeed;
        }
        else if (scale == FastSpeed)
        {
            ShowNormalSpeed();
            Time.timeScale = NormalSpeed;
        }
    }

    public void ShowNormalSpeed()
    {
        SetSprite(speedButton, GameNames.SpeedButtonSprite);
        SetSprite(speedIcon, GameNames.SpeedIconSprite);
        if (fastAnimation != null)
            fastAnimation.Stop();
        if (fastIndicator != null)
            fastIndicator.SetActive(false);
    }

    public void PauseGame()
    {
        pauseDepth++;
        if (pauseDepth > 1)
            return;
        savedTimeScale = Time.timeScale;
        ShowNormalSpeed();
        SetTimeScale(PausedSpeed);
        if (cameraRig != null)
        {
            savedCameraDistance = cameraRig.goalDistance;
            cameraRig.LockAndZoomTo(PausedDistance);
        }
        if (currentScreen == ResultsScreen)
            SetScreenRootActive(ResultsScreen, false);
        if (nationDialog != null)
        {
            dialogFlagBackup = nationDialog.inputLocked;
            nationDialog.inputLocked = true;
        }
        isPaused = true;
    }

    // Undoes a pause; without one it restores whatever savedTimeScale holds.
    public void ResumeGame()
    {
        if (pauseDepth > 1)
        {
            pauseDepth--;
            return;
        }
        pauseDepth = 0;
        isPaused = false;
        SetTimeScale(savedTimeScale);
        if (cameraRig != null)
            cameraRig.UnlockAndZoomTo(savedCameraDistance);
        if (currentScreen == MainMenuScreen)
            SetScreenRootActive(MainMenuScreen, true);
        if (currentScreen == ResultsScreen)
            SetScreenRootActive(ResultsScreen, true);
        if (nationDialog != null)
            nationDialog.inputLocked = dialogFlagBackup;
    }

    public void OpenGameMenu()
    {
        savedTimeScale = Time.timeScale;
        ShowNormalSpeed();
        SetTimeScale(PausedSpeed);
        if (cameraRig != null)
        {
            savedCameraDistance = cameraRig.goalDistance;
            cameraRig.LockAndZoomTo(MenuDistance);
        }
        SetGameState(4);
        if (nationDialog != null)
            nationDialog.inputLocked = !nationDialog.inputLocked;
        GameAnalytics.LogEvent(GameTexts.Get("flow", "menuOpenedEvent"), false);
        GameAnalytics.SendEvent(GameAnalytics.Definition(MenuOpenedDefinition));
    }

    public void CloseGameMenu()
    {
        SetTimeScale(savedTimeScale);
        HideDialogs();
        SetGameState(3);
        if (cameraRig != null)
            cameraRig.UnlockAndZoomTo(savedCameraDistance);
        if (nationDialog != null)
            nationDialog.inputLocked = !nationDialog.inputLocked;
        GameAnalytics.LogEvent(GameTexts.Get("flow", "menuClosedEvent"), false);
        GameAnalytics.SendEvent(GameAnalytics.Definition(MenuClosedDefinition));
    }

    public void QuitToMainMenu()
    {
        GameAnalytics.EndTimedEvent(GameTexts.Get("flow", "gameEvent"));
        GameAnalytics.LogEvent(GameTexts.Get("flow", "quitEvent"));
        GameAnalytics.SendEvent(GameAnalytics.Definition(QuitDefinition));
        LeaveGameSpeed();
        allianceCursor = 0;
        RefreshScreenStates();
        if (LevelManager.Instance != null)
            LevelManager.Instance.ResetForMainMenu();
        if (cameraRig != null)
            cameraRig.UnlockAndZoomTo(LeftGameDistance);
        HideDialogs();
        SetGameState(0);
    }

    public void RestartGame()
    {
        GameAnalytics.EndTimedEvent(GameTexts.Get("flow", "gameEvent"));
        GameAnalytics.LogEvent(GameTexts.Get("flow", "restartEvent"));
        LeaveGameSpeed();
        RefreshScreenStates();
        if (LevelManager.Instance != null)
            LevelManager.Instance.ResetForRestart();
        if (cameraRig != null)
            cameraRig.UnlockAndZoomTo(LeftGameDistance);
        HideDialogs();
        SetGameState(3);
        BeginGame(true);
    }

    // Leaving or restarting a game always goes back to normal speed, and ends any pause.
    void LeaveGameSpeed()
    {
        pauseDepth = 0;
        isPaused = false;
        SetTimeScale(NormalSpeed);
        ShowNormalSpeed();
    }

    // The globe's screen states are drawn again (the screen-state controller the bootstrap found).
    static void RefreshScreenStates()
    {
        SceneBootstrap bootstrap = SceneBootstrap.Instance;
        if (bootstrap != null && bootstrap.ScreenStates != null)
            bootstrap.ScreenStates.gameObject.SendMessage("RefreshAndReturn", null,
                                                          SendMessageOptions.DontRequireReceiver);
    }

    public void IncreaseQuality()
    {
        if (qualityLevel >= QualityLevels - 1)
            return;
        qualityLevel++;
        QualitySettings.SetQualityLevel(qualityLevel);
        RefreshSettingsView();
    }

    public void DecreaseQuality()
    {
        if (qualityLevel <= 0)
            return;
        qualityLevel--;
        QualitySettings.SetQualityLevel(qualityLevel);
        RefreshSettingsView();
    }

    public void IncreaseMusicVolume()
    {
        if (musicSteps >= musicBars.Length)
            return;
        musicSteps++;
        if (sound != null)
            sound.SetMusicVolume(StepVolume(musicSteps, musicBars.Length));
        RefreshSettingsView();
    }

    public void DecreaseMusicVolume()
    {
        if (musicSteps <= 0)
            return;
        musicSteps--;
        if (sound != null)
            sound.SetMusicVolume(StepVolume(musicSteps, musicBars.Length));
        RefreshSettingsView();
    }

    public void IncreaseSoundVolume()
    {
        if (soundSteps >= soundBars.Length)
            return;
        soundSteps++;
        AudioListener.volume = StepVolume(soundSteps, soundBars.Length);
        RefreshSettingsView();
    }

    public void DecreaseSoundVolume()
    {
        if (soundSteps <= 0)
            return;
        soundSteps--;
        AudioListener.volume = StepVolume(soundSteps, soundBars.Length);
        RefreshSettingsView();
    }

    public static float StepVolume(int steps, int bars)
    {
        return (float)(1.0 / bars * steps);
    }

    // The step count read back from a stored volume: rounded, since the float of k / bars may
    // lie just below it (k = 7 of 10 is 0.69999999).
    public static int StepsOf(float volume, int bars)
    {
        return Mathf.RoundToInt((float)((double)bars * volume));
    }

    public void RefreshSettingsView()
    {
        if (sound != null)
            musicSteps = StepsOf(sound.musicVolume, musicBars.Length);
        soundSteps = StepsOf(AudioListener.volume, soundBars.Length);
        LightBars(musicBars, musicSteps);
        LightBars(soundBars, soundSteps);
        if (qualityText != null)
        {
            qualityText.text = QualityName(qualityLevel);
            qualityText.Commit();
        }
    }

    static void LightBars(plkBaseSprite[] bars, int lit)
    {
        for (int i = 0; i < bars.Length; i++)
            SetSprite(bars[i], i < lit ? GameNames.BarLitSprite : GameNames.BarUnlitSprite);
    }

    // The level's name as the panel shows it: display text, in the player's own casing.
    public static string QualityName(int level)
    {
        string[] names = GameTexts.List("flow", "qualityLevels");
        string name = level >= 0 && level < names.Length ? names[level] : ((QualityLevel)level).ToString();
        return name.ToLower(CultureInfo.CurrentCulture);
    }
}
