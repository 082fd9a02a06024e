using Orvo;
using VornaEngine;

// The slowly tumbling target of the strike scene. It animates its surface (a 12-frame texture
// animation) and its scroll object, and owns the glow that pulses on cue and flickers while
// laser shots hit it, each shot on one of four light channels lit from its direction. All but
// the engine messages are class-wide, on references set when it starts.
public class CentralObject : OrvoGameObject
{
    const int kChannels = 4;
    const float kTurnRate = 8.2f;

    public static CentralObject instance { get; private set; }
    public static OrvoGameObject surfaceObject { get; private set; }
    public static OrvoGameObject scrollObject { get; private set; }
    public static OrvoGameObject glowObject { get; private set; }
    // Handles: the jobs themselves go back to the pool and serve other runs.
    static OrvoEffectHandle[] flickerTasks = new OrvoEffectHandle[kChannels];
    static OrvoEffectHandle[] jitterTasks = new OrvoEffectHandle[kChannels];

    public void Start()
    {
        instance = this;
        flickerTasks = new OrvoEffectHandle[kChannels];
        jitterTasks = new OrvoEffectHandle[kChannels];
        surfaceObject = FindByName(GameNames.CentralSurfaceObject);
        scrollObject = FindByName(GameNames.CentralScrollObject);
        glowObject = FindByName(GameNames.CentralGlowObject);
        if (surfaceObject != null)
        {
            surfaceObject.AddUVCells(0.125f, 0.125f, 4, 12);
            OrvoEffect.StartFrames(surfaceObject, 0, 12, 8f, 0, 0f);
        }
        if (scrollObject != null)
            OrvoEffect.StartUVPingPong(scrollObject, 0f, 0f, 0f, 0f, 0.4375f, 0f, 0f, 0f, 0, 5.12f);
    }

    public void Update()
    {
        float step = kTurnRate * Time.deltaTime;
        transform.Rotate(new Vector3(step, step, step));
    }

    public static void PulseGlow()
    {
        OrvoEffect.StartPulse(glowObject, 0.6f, 0.8f);
        OrvoEffect.StartRandomUV(glowObject, 1.1f);
    }

    // The random pulse leaves the glow deactivated.
    public static void SparkGlow()
    {
        OrvoEffect.StartFlicker(glowObject, 0.6f, 2f);
        OrvoEffect.StartRandomUV(glowObject, 2f);
    }

    public static void StartFlicker(int channel, Vector3 direction)
    {
        if (channel < 0 || channel >= kChannels || glowObject == null)
            return;
        OrvoEffect flicker = OrvoEffect.StartGlow(glowObject, channel, direction.x, direction.y, direction.z,
                                                  0.11f, 0.62f, 0f);
        flickerTasks[channel] = flicker != null ? flicker.Handle : default(OrvoEffectHandle);
        OrvoEffect jitter = OrvoEffect.StartRandomUV(glowObject, 0f);
        jitterTasks[channel] = jitter != null ? jitter.Handle : default(OrvoEffectHandle);
    }

    // The flicker clears its channel, the brightness and the renderer in its last step.
    public static void StopFlicker(int channel)
    {
        if (channel < 0 || channel >= kChannels)
            return;
        flickerTasks[channel].Stop();
        jitterTasks[channel].Stop();
    }
}
