using Orvo;
using VornaEngine;
using VornaScript.Lang;

// Two pulse ramps: the alternate materials come on when the first begins (after 2 s) and go off
// when the second ends (after 7 s).
public class OrvoMaterialPulse : OrvoGameObject
{
    public virtual void ToggleMaterials()
    {
        ToggleAlternateMaterials();
    }

    public virtual void Start()
    {
        OrvoEffect rise = OrvoEffect.StartPulseRamp(this, -0.5f, 1.5f, 2f);
        if (rise != null)
        {
            rise.SetDelay(2f, null);
            rise.SetOnStart(ToggleMaterials);
        }
        OrvoEffect fall = OrvoEffect.StartPulseRamp(this, 1.5f, -0.5f, 2f);
        if (fall != null)
        {
            fall.SetDelay(5f, null);
            fall.SetOnFinish(OrvoFinishAdapter.Adapt(ToggleMaterialsCallable));
        }
    }

    object ToggleMaterialsCallable()
    {
        ToggleMaterials();
        return null;
    }
}
