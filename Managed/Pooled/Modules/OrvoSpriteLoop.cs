using Orvo;
using VornaEngine;

// An endless blended sprite loop over the 16 cells of a 4 x 4 sheet.
public class OrvoSpriteLoop : OrvoGameObject
{
    public virtual void Start()
    {
        OrvoEffect.StartSpriteBlend(this, 0.25f, 0.25f, 4, 0, 16, 0.55f, 0);
    }
}
