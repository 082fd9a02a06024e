using VornaEngine;

// Grows its object from one uniform scale to another after a delay, fading the tint's alpha over
// the last 30 % of the growth, then destroys the object.
public class ScaleFadeEffect : MonoBehaviour
{
    public float startScale = 1f;
    public float endScale = 1f;
    public float duration = 1f;
    public float elapsed;
    public float delay;

    void Start()
    {
        Begin();
    }

    public void Begin()
    {
        transform.localScale = new Vector3(startScale, startScale, startScale);
    }

    void Update()
    {
        if (delay > 0f)
        {
            delay -= Time.deltaTime;
            return;
        }
        if (elapsed >= duration)
        {
            Destroy(gameObject);
            return;
        }
        elapsed += Time.deltaTime;
        float s = (float)((double)(endScale - startScale) / duration * elapsed + startScale);
        transform.localScale = new Vector3(s, s, s);
        double f = (double)elapsed / duration;
        if (f > 0.7)
            SetTintAlpha(GetComponent<Renderer>(), GameNames.FadeTintProperty,
                         (float)((1.0 - f) * 3.33 * 0.5));
    }

    // Only the alpha of the renderer's own material's colour changes.
    public static void SetTintAlpha(Renderer renderer, string property, float alpha)
    {
        if (renderer == null)
            return;
        Material material = renderer.material;
        if (material == null)
            return;
        Color tint = material.GetColor(property);
        tint.a = alpha;
        material.SetColor(property, tint);
    }
}
