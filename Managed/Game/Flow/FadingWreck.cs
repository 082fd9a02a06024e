using VornaEngine;

// Something on the globe that, once hit, drifts, fades out over its lifetime and removes itself.
public class FadingWreck : MonoBehaviour
{
    public Material hitMaterial;
    public ParticleSystem[] particleSystems = new ParticleSystem[0];
    public AudioSource hitSound;
    public bool active;
    public float lifetime = 2f;
    public float elapsed;
    public Vector3 velocity;

    public void Activate(Vector3 drift)
    {
        active = true;
        velocity = drift;
        if (renderer != null)
            renderer.material = hitMaterial;
        for (int i = 0; i < particleSystems.Length; i++)
        {
            if (particleSystems[i] != null)
                particleSystems[i].Stop();
        }
        if (hitSound != null)
            hitSound.Play();
    }

    void Update()
    {
        if (!active)
            return;
        float dt = Time.deltaTime;
        elapsed += dt;
        transform.Translate(velocity * dt, Space.Local);
        Renderer drawn = renderer;
        if (drawn != null && drawn.material != null)
        {
            Color colour = drawn.material.color;
            colour.a = 1f - (1f / lifetime) * elapsed;
            drawn.material.color = colour;
        }
        if (elapsed >= lifetime)
            Destroy(gameObject);
    }
}
