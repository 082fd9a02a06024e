using System.Collections;
using VornaEngine;

// The sample level's behaviour: steps its object along x every frame and, in a coroutine, reports
// where it got to every few frames, so that a headless run shows scripts at work. Counted in
// frames, not seconds, so the log is the same on every run.
public class SampleMover : MonoBehaviour
{
    const float kStep = 0.1f;
    const int kReportEvery = 10;
    const int kFramesPerTick = 15;
    const int kTicks = 2;

    int m_Updates;

    void Start()
    {
        Debug.Log("SampleMover.Start at " + transform.position +
                  (Debug.isDebugBuild ? " in a debug build" : ""));
        StartCoroutine(ReportEveryFewFrames());
    }

    void Update()
    {
        transform.position += new Vector3(kStep, 0f, 0f);
        ++m_Updates;
        if (m_Updates % kReportEvery == 0)
            Debug.Log("SampleMover.Update " + m_Updates + " at " + transform.position);
    }

    IEnumerator ReportEveryFewFrames()
    {
        for (int tick = 1; tick <= kTicks; ++tick)
        {
            for (int frame = 0; frame < kFramesPerTick; ++frame)
                yield return null;
            Debug.Log("SampleMover coroutine tick " + tick + " after " + m_Updates + " updates");
        }
        yield return new WaitForEndOfFrame();
        Debug.Log("SampleMover coroutine done");
    }
}
