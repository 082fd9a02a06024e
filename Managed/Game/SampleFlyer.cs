using VornaEngine;

// The terrain level's camera: flies from one point to another over the ground, frame by frame,
// always looking at the hollow the ball rolls into.
public class SampleFlyer : MonoBehaviour
{
    public Vector3 from = new Vector3(-32f, 17f, -40f);
    public Vector3 to = new Vector3(20f, 15f, -36f);
    public Vector3 lookAt = new Vector3(-6f, 1f, -4f);
    public int frames = 160;

    int m_Frames;

    void Start()
    {
        Fly();
    }

    void Update()
    {
        if (m_Frames < frames)
            ++m_Frames;
        Fly();
    }

    void Fly()
    {
        // Eased at both ends.
        float t = (float)m_Frames / frames;
        t = t * t * (3f - 2f * t);
        transform.position = Vector3.Lerp(from, to, t);
        transform.LookAt(lookAt);
    }
}
