using VornaEngine;

namespace Gestures.Demos
{
// Animates the light on its object every frame: intensity and range follow a sine wave or noise
// above their base values, or the intensity flickers between two levels. Steps run per frame.
public class LightPulse : MonoBehaviour
{
    public enum Mode
    {
        Animate = 0,
        Flicker = 1,
    }

    public enum Target
    {
        Intensity = 0,
        Range = 1,
        Both = 2,
    }

    public enum Wave
    {
        Sine = 0,
        Noise = 1,
    }

    const float kDegreesToRadians = 0.017453292f;

    public Mode mode = Mode.Animate;
    public Target target = Target.Intensity;
    public Wave intensityWave = Wave.Noise;
    public Wave rangeWave = Wave.Noise;
    public float baseIntensity = 0.5f;
    public float intensityAmplitude = 0.1f;
    public float baseRange = 10f;
    public float rangeAmplitude = 2f;
    public float intensityPhase;
    public float rangePhase;
    public float intensitySpeed = 5f;
    public float rangeSpeed = 5f;
    public float flickerIntensity = 0.4f;
    public float steadyIntensity = 0.5f;
    public float flickerThreshold = 0.95f;

    // One step of a wave: the phase advances only for the sine.
    static float Step(Wave wave, ref float phase, float speed, float baseValue, float amplitude)
    {
        if (wave == Wave.Sine)
        {
            phase += speed;
            if (phase > 360f)
                phase = 0f;
            return baseValue + Mathf.Sin(phase * kDegreesToRadians) * (amplitude / 2f) + amplitude / 2f;
        }
        return baseValue + Random.Range(0f, amplitude);
    }

    void Update()
    {
        Light light = GetComponent<Light>();
        if (light == null)
            return;
        switch (mode)
        {
        case Mode.Animate:
            if (target == Target.Intensity || target == Target.Both)
                light.intensity = Step(intensityWave, ref intensityPhase, intensitySpeed, baseIntensity,
                                       intensityAmplitude);
            if (target == Target.Range || target == Target.Both)
                light.range = Step(rangeWave, ref rangePhase, rangeSpeed, baseRange, rangeAmplitude);
            break;
        case Mode.Flicker:
            light.intensity = Random.value > flickerThreshold ? flickerIntensity : steadyIntensity;
            break;
        }
    }
}
}
