using VornaEngine;

namespace Orvo
{
// The start operations on framework objects: each is the target-interface form of OrvoEffect.cs
// with the object as its target.
public partial class OrvoEffect
{
    public static OrvoEffect StartScroll(OrvoGameObject on, float x, float y, float z, float w, float seconds)
    {
        return StartScroll((IOrvoEffectTarget)on, x, y, z, w, seconds);
    }

    public static OrvoEffect StartUVPingPong(OrvoGameObject on, float ax, float ay, float az, float aw,
                                             float bx, float by, float bz, float bw, int repeatCount,
                                             float seconds)
    {
        return StartUVPingPong((IOrvoEffectTarget)on, ax, ay, az, aw, bx, by, bz, bw, repeatCount, seconds);
    }

    public static OrvoEffect StartSprite(OrvoGameObject on, float cellWidth, float cellHeight, int columns,
                                         int firstCell, int endCell, float frameTime, int repeatCount)
    {
        return StartSprite((IOrvoEffectTarget)on, cellWidth, cellHeight, columns, firstCell, endCell,
                           frameTime, repeatCount);
    }

    public static OrvoEffect StartSpriteBlend(OrvoGameObject on, float cellWidth, float cellHeight,
                                              int columns, int firstCell, int endCell, float frameTime,
                                              int repeatCount)
    {
        return StartSpriteBlend((IOrvoEffectTarget)on, cellWidth, cellHeight, columns, firstCell, endCell,
                                frameTime, repeatCount);
    }

    public static OrvoEffect StartFrames(OrvoGameObject on, int first, int count, float rate, int repeatCount,
                                         float seconds)
    {
        return StartFrames((IOrvoEffectTarget)on, first, count, rate, repeatCount, seconds);
    }

    public static OrvoEffect StartRandomUV(OrvoGameObject on, float seconds)
    {
        return StartRandomUV((IOrvoEffectTarget)on, seconds);
    }

    public static OrvoEffect StartTiling(OrvoGameObject on, float fromX, float fromY, float toX, float toY,
                                         float seconds)
    {
        return StartTiling((IOrvoEffectTarget)on, fromX, fromY, toX, toY, seconds);
    }

    public static OrvoEffect StartPulse(OrvoGameObject on, float pulseAmplitude, float seconds)
    {
        return StartPulse((IOrvoEffectTarget)on, pulseAmplitude, seconds);
    }

    public static OrvoEffect StartTriplePulse(OrvoGameObject on, float pulseAmplitude, float seconds)
    {
        return StartTriplePulse((IOrvoEffectTarget)on, pulseAmplitude, seconds);
    }

    public static OrvoEffect StartFlicker(OrvoGameObject on, float flickerAmplitude, float seconds)
    {
        return StartFlicker((IOrvoEffectTarget)on, flickerAmplitude, seconds);
    }

    public static OrvoEffect StartGlow(OrvoGameObject on, int glowSlot, float x, float y, float z, float min,
                                       float max, float seconds)
    {
        return StartGlow((IOrvoEffectTarget)on, glowSlot, x, y, z, min, max, seconds);
    }

    public static OrvoEffect StartJitter(OrvoGameObject on, float from, float to, float jitter, float seconds)
    {
        return StartJitter((IOrvoEffectTarget)on, from, to, jitter, seconds);
    }

    public static OrvoEffect StartColorBlend(OrvoGameObject on, float ar, float ag, float ab, float aa,
                                             float br, float bg, float bb, float ba, float seconds)
    {
        return StartColorBlend((IOrvoEffectTarget)on, ar, ag, ab, aa, br, bg, bb, ba, seconds);
    }

    public static OrvoEffect StartFade(OrvoGameObject on, float from, float to, float seconds)
    {
        return StartFade((IOrvoEffectTarget)on, from, to, seconds);
    }

    public static OrvoEffect StartSecondTintBlend(OrvoGameObject on, float ax, float ay, float az, float bx,
                                                  float by, float bz, float seconds)
    {
        return StartSecondTintBlend((IOrvoEffectTarget)on, ax, ay, az, bx, by, bz, seconds);
    }

    public static OrvoEffect StartPulseRamp(OrvoGameObject on, float from, float to, float seconds)
    {
        return StartPulseRamp((IOrvoEffectTarget)on, from, to, seconds);
    }

    public static OrvoEffect StartPulseNoise(OrvoGameObject on, float seconds)
    {
        return StartPulseNoise((IOrvoEffectTarget)on, seconds);
    }

    public static OrvoEffect StartUVFlicker(OrvoGameObject on, float ax, float ay, float az, float aw,
                                            float bx, float by, float bz, float bw, float seconds)
    {
        return StartUVFlicker((IOrvoEffectTarget)on, ax, ay, az, aw, bx, by, bz, bw, seconds);
    }

    public static OrvoEffect StartUVSetFlicker(OrvoGameObject on, int setA, int setB, float seconds)
    {
        return StartUVSetFlicker((IOrvoEffectTarget)on, setA, setB, seconds);
    }

    public static OrvoEffect StartCustom(OrvoGameObject on, float startElapsed, float seconds,
                                         OrvoEffectCustomStep step)
    {
        return StartCustom((IOrvoEffectTarget)on, startElapsed, seconds, step);
    }
}
}
