using Orvo;
using VornaEngine;

// Switches its own overlay; the scene's pointer messages call the two operations.
public class OrvoHoverHighlight : OrvoGameObject
{
    public virtual void HighlightOff()
    {
        SetOverlay(false);
    }

    public virtual void HighlightOn()
    {
        SetOverlay(true);
    }
}
