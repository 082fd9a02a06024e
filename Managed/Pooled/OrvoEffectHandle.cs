namespace Orvo
{
// A kept reference to one run of an effect job. Jobs are pooled, so a job object outlives its
// run and a later start hands it out again; a handle names the run it was taken from and stops
// nothing after that run has ended.
public struct OrvoEffectHandle
{
    readonly OrvoEffect job;
    readonly int generation;

    internal OrvoEffectHandle(OrvoEffect job, int generation)
    {
        this.job = job;
        this.generation = generation;
    }

    public bool IsRunning
    {
        get {
            return job != null && job.IsRunningGeneration(generation);
        }
    }

    // The job while this run lasts, else null.
    public OrvoEffect Job
    {
        get {
            return IsRunning ? job : null;
        }
    }

    public void Stop()
    {
        if (IsRunning)
            OrvoEffect.Stop(job);
    }
}
}
