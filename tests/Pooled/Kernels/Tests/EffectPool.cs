using NUnit.Framework;
using Orvo;

namespace VornaScript.PooledTests
{
// The one effect pool of the process, emptied of earlier tests' jobs.
public static class EffectPool
{
    public static void Reset()
    {
        OrvoEffect.CreateEffectPool(4, true);
        OrvoEffect.StopAll();
        // A stopped job still waits out its delay; a long frame ends every one.
        for (int i = 0; i < 4 && ActiveCount() > 0; ++i)
            OrvoEffect.UpdateAll(1e6f);
        Assert.AreEqual(0, ActiveCount());
    }

    public static int ActiveCount()
    {
        int count = 0;
        OrvoPooledNode end = OrvoPooledNode.ActiveEnd(OrvoEffect.effectPool);
        for (OrvoPooledNode node = OrvoPooledNode.FirstActive(OrvoEffect.effectPool); node != end;
             node = node.next)
            ++count;
        return count;
    }

    // Takes every free job with a custom job that never ends, so the next job to end is the only
    // free one and the next start hands it out again.
    public static void TakeAllFree()
    {
        int pool = OrvoEffect.effectPool;
        while (OrvoPooledNode.FirstFree(pool) != OrvoPooledNode.FreeEnd(pool))
            OrvoEffect.StartCustom(null, 0f, 0f, (target, t, eased, elapsed) => false);
    }

    // Steps until the job's run ends (bounded).
    public static void RunToEnd(OrvoEffect job, float frameTime)
    {
        OrvoEffectHandle run = job.Handle;
        for (int i = 0; i < 1000 && run.IsRunning; ++i)
            OrvoEffect.UpdateAll(frameTime);
        Assert.IsFalse(run.IsRunning, "the job did not end");
    }
}
}
