using VornaEngine;

// The lit sample level's moving object: turns a few degrees every frame and bobs up and down,
// counted in frames so that the same frame always shows the same picture.
public class SampleSpinner : MonoBehaviour
{
    const float kDegreesPerFrame = 4f;
    const int kBobFrames = 40;
    const float kBobHeight = 0.6f;

    int m_Frames;
    Vector3 m_Start;

    void Start()
    {
        m_Start = transform.position;
    }

    void Update()
    {
        ++m_Frames;
        transform.Rotate(0f, kDegreesPerFrame, 0f);
        int phase = m_Frames % kBobFrames;
        float up = phase < kBobFrames / 2 ? phase : kBobFrames - phase;
        transform.position = m_Start + new Vector3(0f, kBobHeight * up / (kBobFrames / 2), 0f);
    }
}
