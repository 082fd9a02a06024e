using Orvo;
using VornaEngine;

// A frame of the strike scene's effect work at its busiest: four laser shots flickering and 31
// effect jobs of the kinds the stage, the beam, the banner, the popup and the director run (glow
// flickers and jitters of four channels, the surface frames and scroll, the flash's jitters,
// tints and scales, two fading shakes, the ticker), against the same number of plain fade jobs.
// Every job runs without an end (duration 0), so every frame does the same work.
public static class StrikeStepsBench
{
    const int kShots = 4;

    static bool s_Ready;
    static OrvoGameObject[] s_Objects;
    static Transform s_Camera;

    public static int Setup()
    {
        OrvoEffect.CreateEffectPool(64, true);
        Clear();
        if (!s_Ready)
        {
            s_Ready = true;
            s_Objects = new OrvoGameObject[8];
            for (int i = 0; i < s_Objects.Length; ++i)
                s_Objects[i] = new GameObject("StrikeBench" + i).AddComponent<OrvoGameObject>();
            s_Camera = new GameObject("StrikeBenchCamera").transform;
            LaserShot.InitPool(kShots, null);
        }
        return 0;
    }

    // Ends every job the earlier benchmarks left running.
    static void Clear()
    {
        OrvoEffect.StopAll();
        OrvoEffect.UpdateAll();
    }

    // The scene's mix; answers the number of tasks stepped a frame.
    public static int StartScene()
    {
        Clear();
        OrvoGameObject glow = s_Objects[0];
        for (int channel = 0; channel < 4; ++channel)
        {
            OrvoEffect.StartGlow(glow, channel, 0f, 0f, 1f, 0.11f, 0.62f, 0f);
            OrvoEffect.StartRandomUV(glow, 0f);
        }
        OrvoEffect.StartFrames(s_Objects[1], 0, 12, 8f, 0, 0f);
        OrvoEffect.StartUVPingPong(s_Objects[2], 0f, 0f, 0f, 0f, 0.4375f, 0f, 0f, 0f, 0, 0f);
        for (int i = 0; i < 2; ++i)
            OrvoEffect.StartJitter(s_Objects[3], 0f, 1.3f, 0.1f, 0f);
        for (int i = 0; i < 8; ++i)
        {
            OrvoEffect.StartColorBlend(s_Objects[4 + i % 4], 0f, 0f, 0f, 0f, 1f, 1f, 1f, 1f, 0f);
            OrvoEffect.StartSecondTintBlend(s_Objects[4 + i % 4], 1f, 0f, 1f, 1f, 1f, 1f, 0f);
        }
        for (int i = 0; i < 2; ++i)
            OrvoEffect.StartFadingShake(s_Camera, 0.05f, 0f).SetCurve(OrvoEffect.CurveSine, 0.5f, 1f, 0f);
        OrvoEffect.StartCustom(s_Objects[5], 0f, 0f, Ticker);
        for (OrvoPooledNode n = OrvoPooledNode.FirstFree(LaserShot.shotPool);
             n != OrvoPooledNode.FreeEnd(LaserShot.shotPool);
             n = OrvoPooledNode.FirstFree(LaserShot.shotPool))
        {
            LaserShot shot = (LaserShot)OrvoPooledNode.GetPooled(LaserShot.shotPool);
            shot.state = 1;
            shot.duration = 1e9f;
            shot.elapsedTime = 0f;
        }
        return Jobs() + kShots;
    }

    static bool Ticker(OrvoGameObject target, float t, float eased, float elapsed)
    {
        target.SetUVTransform(new Vector4(0f, elapsed, 0f, 0f), false);
        return false;
    }

    public static int StartFades()
    {
        Clear();
        for (int i = 0; i < 31 + kShots; ++i)
            OrvoEffect.StartFade(s_Objects[i % s_Objects.Length], 0f, 1f, 0f);
        return Jobs();
    }

    static int Jobs()
    {
        int n = 0;
        int pool = OrvoEffect.effectPool;
        for (OrvoPooledNode node = OrvoPooledNode.FirstActive(pool); node != OrvoPooledNode.ActiveEnd(pool);
             node = node.next)
            ++n;
        return n;
    }

    public static int SceneFrames(int frames)
    {
        for (int i = 0; i < frames; ++i)
        {
            LaserShot.UpdateAll();
            OrvoEffect.UpdateAll();
        }
        return frames;
    }

    public static int FadeFrames(int frames)
    {
        for (int i = 0; i < frames; ++i)
            OrvoEffect.UpdateAll();
        return frames;
    }

    // Leaves the pool as the other benchmarks expect it: nothing running.
    public static int Finish()
    {
        Clear();
        return 0;
    }
}
