using Orvo;

namespace VornaScript.Lang
{
// Lets a parameterless callable stand where an effect job wants its finish handler; the job's
// stopped flag is dropped.
public class OrvoFinishAdapter
{
    public OrvoScriptCallable callable;

    public OrvoFinishAdapter(OrvoScriptCallable c)
    {
        callable = c;
    }

    public virtual void Invoke(bool stopped)
    {
        if (callable != null)
            callable();
    }

    public static OrvoEffectFinish Adapt(OrvoScriptCallable c)
    {
        return new OrvoFinishAdapter(c).Invoke;
    }
}
}
