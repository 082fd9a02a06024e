using VornaEngine;

// Grows its object like the fade effect, but fades the tint in over the first 20 % and out from
// 70 %, then lingers before it destroys the object. A material without the tint still grows.
public class ScalePulseEffect : MonoBehaviour
{
    public float startScale = 1f;
    public float endScale = 1f;
    public float duration = 1f;
    public float elapsed;
    public float delay;
    public float linger;

    void Update()
    {
        if (delay > 0f)
        {
            delay -= Time.deltaTime;
            if (delay <= 0f)
            {
                SetAlpha(0f);
                transform.localScale = new Vector3(startScale, startScale, startScale);
            }
            return;
        }
        if (elapsed < duration)
        {
            elapsed += Time.deltaTime;
            float s = (float)((double)(endScale - startScale) / duration * elapsed + startScale);
            transform.localScale = new Vector3(s, s, s);
            double f = (double)elapsed / duration;
            if (f < 0.2)
                SetAlpha((float)(f * 5.0));
            if (f > 0.7)
                SetAlpha((float)((1.0 - f) * 3.33));
            return;
        }
        if (linger > 0f)
            linger -= Time.deltaTime;
        else
            Destroy(gameObject);
    }

    void SetAlpha(float alpha)
    {
        Renderer renderer = GetComponent<Renderer>();
        if (renderer == null)
            return;
        Material material = renderer.material;
        if (material != null && material.HasProperty(GameNames.PulseTintProperty))
            ScaleFadeEffect.SetTintAlpha(renderer, GameNames.PulseTintProperty, alpha);
    }
}
