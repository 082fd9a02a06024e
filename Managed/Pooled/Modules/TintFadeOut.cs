using VornaEngine;

// Fades the tint colour's alpha at fadeRate per second, without a lower limit.
public class TintFadeOut : MonoBehaviour
{
    public float fadeRate;
    public float alpha;

    public TintFadeOut()
    {
        fadeRate = 1f;
        alpha = 0.5f;
    }

    public virtual void Update()
    {
        alpha -= Time.deltaTime * fadeRate;
        renderer.material.SetColor(ModuleNames.TintColor, new Color(1f, 1f, 1f, alpha));
    }
}
