using VornaEngine;

// Plays a clip for its item's press, press end, click and release through the shared player.
public class plkUIItemSounds : plkUIControl
{
    public AudioClip pressClip;
    public AudioClip pressEndClip;
    public AudioClip clickClip;
    public AudioClip releaseClip;

    // Clips set after the enable are heard from the next enable on.
    void OnEnable()
    {
        if (uiItem == null)
            return;
        if (pressClip != null)
            uiItem.Pressed += HandlePressed;
        if (pressEndClip != null)
            uiItem.PressEnded += HandlePressEnded;
        if (clickClip != null)
            uiItem.Clicked += HandleClicked;
        if (releaseClip != null)
            uiItem.Released += HandleReleased;
    }

    void OnDisable()
    {
        if (uiItem == null)
            return;
        uiItem.Pressed -= HandlePressed;
        uiItem.PressEnded -= HandlePressEnded;
        uiItem.Clicked -= HandleClicked;
        uiItem.Released -= HandleReleased;
    }

    void HandlePressed()
    {
        PlayClip(pressClip);
    }

    void HandlePressEnded()
    {
        PlayClip(pressEndClip);
    }

    void HandleClicked()
    {
        PlayClip(clickClip);
    }

    void HandleReleased()
    {
        PlayClip(releaseClip);
    }

    void PlayClip(AudioClip clip)
    {
        if (clip != null)
            plkUISoundPlayer.Shared.PlayClip(clip);
    }
}
