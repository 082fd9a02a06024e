using VornaEngine;

// The navigation level's behaviour: sends its agent round the wall to the far corner and reports
// where it is every second of frames until it arrives. Counted in frames, so the log is the same
// on every run.
public class SampleNavigator : MonoBehaviour
{
    const int kReportEvery = 30;
    const float kArrivedWithin = 0.05f;

    static readonly Vector3 kTarget = new Vector3(14.0f, 0.0f, 2.0f);

    NavMeshAgent m_Agent;
    int m_Frames;
    bool m_Arrived;

    void Start()
    {
        m_Agent = GetComponent<NavMeshAgent>();
        bool sent = m_Agent.SetDestination(kTarget);
        Debug.Log("SampleNavigator.Start at " + transform.position +
                  (sent ? " heading to " + m_Agent.destination : " without a way"));
    }

    void Update()
    {
        if (m_Arrived)
            return;
        ++m_Frames;
        if (m_Frames % kReportEvery == 0)
            Debug.Log("SampleNavigator frame " + m_Frames + " at " + transform.position);
        if (m_Frames > 1 && m_Agent.remainingDistance < kArrivedWithin)
        {
            m_Arrived = true;
            Debug.Log("SampleNavigator arrived at " + transform.position + " after " + m_Frames + " frames");
        }
    }
}
