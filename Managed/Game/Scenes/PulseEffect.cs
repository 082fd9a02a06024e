using Orvo;
using VornaEngine;

// Pulses its tint from 0.5 up to 4 and back (sin(pi t) over 0.75 s) five times with the default
// of 4 repeats, then rests at 0.5; disabled during a pulse, it eases back to white in 0.2 s.
public class PulseEffect : OrvoGameObject
{
    public int repeats = 4;
    public OrvoEffect pulseTask;
    // The run pulseTask was started for: the job object itself is reused by later runs.
    OrvoEffectHandle m_PulseRun;

    public void Start()
    {
        StartPulse(true);
    }

    void StartPulse(bool withHandler)
    {
        pulseTask = OrvoEffect.StartColorBlend(this, 0.5f, 0.5f, 0.5f, 0.5f, 4f, 4f, 4f, 4f, 0.75f);
        if (pulseTask == null)
            return;
        pulseTask.SetCurve(1, 0.5f, 1f, 0f);
        if (withHandler)
            pulseTask.SetOnFinish(PulseDone);
        m_PulseRun = pulseTask.Handle;
    }

    void PulseDone(bool finishedEarly)
    {
        if (!finishedEarly)
        {
            StartPulse(repeats > 1);
            repeats -= 1;
            return;
        }
        Color c = GetColorVector();
        pulseTask = OrvoEffect.StartColorBlend(this, c.r, c.g, c.b, c.a, 1f, 1f, 1f, 1f, 0.2f);
        m_PulseRun = pulseTask != null ? pulseTask.Handle : default(OrvoEffectHandle);
    }

    public override void OnDisable()
    {
        OrvoEffect.Stop(m_PulseRun);
        base.OnDisable();
    }
}
