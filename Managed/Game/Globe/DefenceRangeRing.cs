using System.Collections;
using VornaEngine;

// The ring drawn around a nation that holds short-range rockets, sized by the longest reach it
// holds. Its display shows the reach of the rockets held until hidden.
public class DefenceRangeRing : MonoBehaviour
{
    public const float ShortRadius = 35f;
    public const float MediumRadius = 52f;
    public const float LongRadius = 76f;
    public const float ExtendedRadius = 95f;

    public float radius;
    public bool shown;

    public IEnumerator Display(bool shortHeld, bool mediumHeld, bool longHeld, bool longRangeUpgrade, bool hide)
    {
        radius = longHeld ? (longRangeUpgrade ? ExtendedRadius : LongRadius)
                          : mediumHeld ? MediumRadius : shortHeld ? ShortRadius : 0f;
        shown = !hide && radius > 0f;
        transform.localScale = new Vector3(radius, radius, radius);
        Renderer drawn = renderer;
        if (drawn != null)
            drawn.enabled = shown;
        yield break;
    }
}
