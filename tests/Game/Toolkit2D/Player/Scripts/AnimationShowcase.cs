using VornaEngine;

namespace Toolkit2DTests
{
// Reports the animation player demo (Level/animation.json) under animation.txt's taps on its
// buttons: each clip the hero's animator starts, and each text the frame events show.
public class AnimationShowcase : MonoBehaviour
{
    plkSpriteAnimator m_Animator;
    plkTextMesh m_Text;
    plkSpriteAnimationClip m_Clip;
    string m_Shown = "";
    int m_Frames;

    void Start()
    {
        m_Animator = GameObject.Find("Hero").GetComponent<plkSpriteAnimator>();
        m_Text = GameObject.Find("Event text").GetComponent<plkTextMesh>();
    }

    void LateUpdate()
    {
        m_Frames++;
        if (m_Animator.activeClip != m_Clip)
        {
            m_Clip = m_Animator.activeClip;
            Debug.Log("Animation clip " + (m_Clip != null ? m_Clip.name : "-") + " at frame " + m_Frames);
        }
        string shown = m_Text.gameObject.activeSelf ? m_Text.text : "";
        if (shown != m_Shown)
        {
            m_Shown = shown;
            Debug.Log("Animation text '" + shown + "' at frame " + m_Frames);
        }
    }
}
}
