using VornaEngine;

// Fades a renderer's grey tint in, holds it and fades it out once.
public class TintEnvelope : MonoBehaviour
{
    public Renderer target;
    public float riseTime;
    public float holdTime;
    public float fallTime;
    public float elapsed;
    public float fallElapsed;
    public float alpha;

    public TintEnvelope()
    {
        riseTime = 0.1f;
        holdTime = 1f;
        fallTime = 0.7f;
    }

    public virtual void Start()
    {
        target.material.SetColor(ModuleNames.TintColor, new Color(0.5f, 0.5f, 0.5f, 1f));
        if (riseTime < 0.01f)
            riseTime = 0.01f;
        alpha = elapsed / riseTime;
    }

    public virtual void Update()
    {
        elapsed += Time.deltaTime;
        if (elapsed <= riseTime)
        {
            alpha = elapsed / riseTime;
            SetTint(alpha);
        }
        else if (elapsed < riseTime + holdTime)
            SetTint(1f);
        else if (elapsed < riseTime + holdTime + fallTime)
        {
            fallElapsed += Time.deltaTime;
            alpha = 1f - fallElapsed / fallTime;
            SetTint(alpha);
        }
    }

    void SetTint(float a)
    {
        target.material.SetColor(ModuleNames.TintColor, new Color(0.5f, 0.5f, 0.5f, a));
    }
}
