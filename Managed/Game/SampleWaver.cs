using VornaEngine;

// The sample level's animated figure: its Animation plays "Wave" by itself; at frame 30 this
// behaviour cross-fades to "Hop" and queues "Wave" to follow it, and it logs the animation
// events that reach it. Counted in frames, so every run logs the same lines.
public class SampleWaver : MonoBehaviour
{
    const int kHopFrame = 30;

    int m_Frames;

    void Update()
    {
        if (++m_Frames != kHopFrame)
            return;
        animation.CrossFade("Hop");
        animation.CrossFadeQueued("Wave");
    }

    // The clip's event passes its time as the float argument.
    void OnStep(float time)
    {
        Debug.Log("SampleWaver: OnStep at " + time);
    }
}
