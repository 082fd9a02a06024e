using System;
using System.Globalization;
using VornaEngine;

// The behaviour of the message dialog prefab that the scene bootstrap puts up: it plays the
// dialog's opening at real-time speed, types the title and the text, shows the picture and
// answers one press of its button with the caller's callback.
public class MessageDialog : MonoBehaviour, IMessageDialog
{
    [Configured]
    public plkTextMesh titleText;
    [Configured]
    public plkTextMesh bodyText;
    [Configured]
    public plkTextMesh buttonText;
    [Configured]
    public plkUIItem button;
    [Configured]
    public Renderer pictureRenderer;
    [Configured]
    public Animation openAnimation;
    public GameSoundManager soundManager;
    public GameController gameController;
    // Answered with the button's label as the dialog shows it.
    Action<string> callback;
    Action<plkUIItem> m_OnButton;

    void Start()
    {
        if (SceneBootstrap.Instance != null)
            gameController = SceneBootstrap.Instance.GameController;
    }

    // The texts show in the player's own lower case (display text).
    public void Setup(string title, string text, string buttonLabel, Texture picture, Action<string> closed)
    {
        if (openAnimation != null)
        {
            openAnimation.Play(GameNames.DialogOpenClip);
            AnimationState state = openAnimation[GameNames.DialogOpenClip];
            if (state != null)
                state.speed = (float)(1.0 / Time.timeScale);
        }
        GameObject soundObject = GameObject.Find(GameNames.SoundManagerObject);
        soundManager = soundObject != null ? soundObject.GetComponent<GameSoundManager>() : null;
        if (SceneBootstrap.Instance != null)
            gameController = SceneBootstrap.Instance.GameController;
        if (soundManager != null)
            soundManager.PlaySoundFor(2, 4.0f);
        Type(title, titleText, GameController.TitleTyping);
        Type(text, bodyText, 0.001f);
        if (buttonText != null)
        {
            buttonText.text = Lower(buttonLabel);
            buttonText.Commit();
        }
        if (pictureRenderer != null)
            pictureRenderer.material.mainTexture = picture;
        callback = closed;
        if (m_OnButton == null)
            m_OnButton = OnButton;
        if (button != null)
            button.ItemEvent += m_OnButton;
    }

    void Type(string text, plkTextMesh target, float secondsPerCharacter)
    {
        if (gameController != null && target != null)
            StartCoroutine(gameController.TypeText(Lower(text), target, secondsPerCharacter));
        else
            Debug.Log("MessageDialog: no game controller to type with.");
    }

    static string Lower(string text)
    {
        return text != null ? text.ToLower(CultureInfo.CurrentCulture) : "";
    }

    // Each set-up answers one press.
    public void OnButton(plkUIItem item)
    {
        if (button != null)
            button.ItemEvent -= m_OnButton;
        Action<string> answered = callback;
        callback = null;
        if (answered != null)
            answered(buttonText != null ? buttonText.text : "");
    }

    void OnDestroy()
    {
        if (button != null && m_OnButton != null)
            button.ItemEvent -= m_OnButton;
    }
}
