using Orvo;
using VornaEngine;

// A strip of 256 UV frames along v that reverses every 6 s, easing through an acceleration of
// 2 x |rate| per second; Halt and Resume stop and restart it.
public class OrvoSwingingFrameStrip : OrvoGameObject
{
    public OrvoEffect job;
    public float timer;
    public float rate;

    public OrvoSwingingFrameStrip()
    {
        rate = 120f;
    }

    public virtual void Update()
    {
        timer += Time.deltaTime;
        if (timer > 6f && !Mathf.NearlyEqual(rate, 0f))
        {
            timer = 0f;
            rate = -rate;
            if (job != null)
                job.SetTargetRate(rate);
        }
    }

    public virtual void Resume()
    {
        rate = 120f;
        if (job != null)
            job.SetTargetRate(120f);
    }

    public virtual void Halt()
    {
        rate = 0f;
        if (job != null)
            job.SetTargetRate(0f);
    }

    public virtual void Start()
    {
        AddUVStripV(0.75f, 256);
        job = OrvoEffect.StartFrames(this, 0, 256, 120f, 0, 0f);
        if (job == null)
            return;
        job.SetTargetRate(rate);
        job.SetAcceleration(2f);
    }
}
