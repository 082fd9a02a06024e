using Orvo;
using VornaEngine;

// A shield that glows where it is hit, cycling four glow slots; ten hits wear it out and every
// later hit makes it flicker.
public class OrvoShieldHits : OrvoGameObject
{
    public float strength;
    public int nextSlot;

    public virtual void Glow(int slot, float x, float y, float z, float duration)
    {
        OrvoEffect.StartGlow(this, slot, x, y, z, 0.01f, 0.1f, duration);
        OrvoEffect.StartRandomUV(this, duration);
    }

    public virtual void Start()
    {
        strength = 1f;
        nextSlot = 0;
        Application.targetFrameRate = 60;
    }

    public virtual void OnCollisionEnter(Collision c)
    {
        Vector3 d = transform.position - c.transform.position;
        Glow(nextSlot, d.x, d.y, d.z, 0.25f);
        nextSlot = (nextSlot + 1) % 4;
        strength -= 0.1f;
        if (strength <= 0f)
            OrvoEffect.StartFlicker(this, 0.5f, 2f);
    }
}
