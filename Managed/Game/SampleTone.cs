using VornaEngine;

// The navigation level's sounds, made by the script as a clip for the object's AudioSource: a
// looping hum when `loop` is set (the walker's), otherwise a short knock each time the body
// hits something (the falling crates').
public class SampleTone : MonoBehaviour
{
    const int kRate = 22050;
    const float kTwoPi = 6.28318531f;

    public float frequency = 440f;
    public float seconds = 0.2f;
    public bool loop;

    AudioSource m_Source;

    void Start()
    {
        int length = Mathf.Max(1, (int)(kRate * seconds));
        float[] samples = new float[length];
        for (int i = 0; i < length; ++i)
        {
            // A looping clip keeps its level; a knock fades out.
            float level = loop ? 0.2f : 0.4f * (1f - (float)i / length);
            samples[i] = level * Mathf.Sin(kTwoPi * frequency * i / kRate);
        }
        AudioClip clip = AudioClip.Create("SampleTone", length, 1, kRate, true, false);
        clip.SetData(samples, 0);
        m_Source = GetComponent<AudioSource>();
        m_Source.clip = clip;
        m_Source.loop = loop;
        if (loop)
            m_Source.Play();
    }

    void OnCollisionEnter(Collision collision)
    {
        if (!loop && m_Source != null)
            m_Source.Play();
    }
}
