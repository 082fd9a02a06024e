using VornaEngine;

// The sample level's walking figure: its Animator walks it round a circle by root motion; this
// behaviour logs where it stands every 10 frames. Counted in frames, so every run logs the same
// lines.
public class SampleWalker : MonoBehaviour
{
    const int kEvery = 10;

    int m_Frames;

    void Update()
    {
        if (++m_Frames % kEvery == 0)
            Debug.Log("SampleWalker: at " + transform.position + " after " + m_Frames + " frames");
    }
}
