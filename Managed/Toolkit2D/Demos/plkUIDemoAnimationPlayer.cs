using System.Collections;
using VornaEngine;

// Buttons play the animator's clips; a frame event shows a text that fades out over 2 s.
public class plkUIDemoAnimationPlayer : MonoBehaviour
{
    public const float ButtonWidth = 100f;
    public const float ColumnHeight = 200f;
    public static readonly string[] Clips = { "Idle", "Walk", "Jump" };
    public const string ChainClip = "Jump";
    public const string AfterChainClip = "Idle";

    public plkSpriteAnimator animator;
    public plkTextMesh eventText;

    void Start()
    {
        animator = GetComponent<plkSpriteAnimator>();
        if (animator != null)
            animator.FrameEventRaised += FrameEvent;
        if (eventText != null)
            eventText.gameObject.SetActive(false);
    }

    // A column of labels and buttons of one width, placed by the automatic layout.
    void OnGUI()
    {
        LayoutOption width = GUIAutoLayout.FloatOption0(ButtonWidth);
        GUIAutoLayout.BeginScreenArea(new Rect(10f, 10f, ButtonWidth, ColumnHeight));
        GUIAutoLayout.Label("Clips", width);
        foreach (string clip in Clips)
        {
            if (GUIAutoLayout.Button(clip, width))
                PlayClip(clip);
        }
        GUIAutoLayout.EndScreenArea();
    }

    public void PlayClip(string clip)
    {
        if (animator == null)
            return;
        // Once: a second press before the clip ends must not chain twice.
        if (clip == ChainClip)
        {
            animator.ClipFinished -= ChainFinished;
            animator.ClipFinished += ChainFinished;
        }
        animator.Play(clip);
    }

    void ChainFinished(plkSpriteAnimator finished, plkSpriteAnimationClip clip)
    {
        Debug.Log("plkUIDemoAnimationPlayer: " + clip.name + " finished");
        finished.Play(AfterChainClip);
        finished.ClipFinished -= ChainFinished;
    }

    void FrameEvent(plkSpriteAnimator source, plkSpriteAnimationClip clip, int frame)
    {
        string text = source.name + " " + clip.name + " " + clip.frames[frame].eventText;
        StartCoroutine(ShowText(text));
    }

    IEnumerator ShowText(string text)
    {
        if (eventText == null)
            yield break;
        eventText.text = text;
        eventText.Commit();
        eventText.gameObject.SetActive(true);
        float elapsed = 0f;
        while (elapsed < 2f)
        {
            float alpha = 1f - Mathf.Clamp01(elapsed / 2f);
            Color a = eventText.color;
            Color b = eventText.color2;
            eventText.color = new Color(a.r, a.g, a.b, alpha);
            eventText.color2 = new Color(b.r, b.g, b.b, alpha);
            eventText.Commit();
            yield return null;
            elapsed += Time.deltaTime;
        }
        eventText.gameObject.SetActive(false);
    }
}
