using VornaEngine;

// A new random main colour every frame between two colours: one draw for all channels (a grey
// ramp between the two) or one per channel.
public class RandomMainColor : MonoBehaviour
{
    public Color colorA;
    public Color colorB;
    public bool sameForAll;
    public float red;
    public float green;
    public float blue;
    public float alpha;

    public RandomMainColor()
    {
        colorA = new Color(0.6f, 0.6f, 0.6f, 1f);
        colorB = new Color(0.4f, 0.4f, 0.4f, 1f);
        sameForAll = true;
    }

    public virtual void Update()
    {
        if (!sameForAll)
        {
            red = Random.Range(colorA.r, colorB.r);
            green = Random.Range(colorA.g, colorB.g);
            blue = Random.Range(colorA.b, colorB.b);
            alpha = Random.Range(colorA.a, colorB.a);
        }
        else
        {
            // Alpha keeps its value (0 until the per-channel mode has run).
            float t = Random.value;
            red = Mathf.Min(colorA.r, colorB.r) + Mathf.Abs(colorA.r - colorB.r) * t;
            green = Mathf.Min(colorA.g, colorB.g) + Mathf.Abs(colorA.g - colorB.g) * t;
            blue = Mathf.Min(colorA.b, colorB.b) + Mathf.Abs(colorA.b - colorB.b) * t;
        }
        renderer.material.SetMainColor(new Color(red, green, blue, alpha));
    }
}
