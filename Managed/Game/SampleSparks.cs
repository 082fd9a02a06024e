using VornaEngine;

// The sample level's sparks: at frame 30 this behaviour bursts 40 more out of its particle
// system, and it counts the collisions its system reports (one message per collider hit in a
// frame); at frame 40 it logs how many it heard. Counted in frames, so every run logs the same.
public class SampleSparks : MonoBehaviour
{
    const int kBurstFrame = 30;
    const int kReportFrame = 40;

    int m_Frames;
    int m_Collisions;

    void Update()
    {
        ++m_Frames;
        if (m_Frames == kBurstFrame)
            particleSystem.Emit(40);
        else if (m_Frames == kReportFrame)
            Debug.Log("SampleSparks: " + m_Collisions + " collisions");
    }

    void OnParticleCollision(GameObject other)
    {
        ++m_Collisions;
    }
}
