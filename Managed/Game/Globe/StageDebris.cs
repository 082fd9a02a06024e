using VornaEngine;

// A rocket stage or fairing half: once released it shows its spent material, stops its
// particles, plays its sound and drifts away with the velocity it left with, and is removed
// after its lifetime so that spent parts do not pile up in the scene.
public class StageDebris : MonoBehaviour
{
    public Material releasedMaterial;
    public ParticleSystem[] particleSystems = new ParticleSystem[0];
    public AudioSource releaseSound;
    public float lifetime = 3f;
    public bool released;
    public Vector3 velocity;
    public float elapsed;

    public void Release(Vector3 drift)
    {
        released = true;
        velocity = drift;
        Renderer drawn = renderer;
        if (drawn != null && releasedMaterial != null)
            drawn.material = releasedMaterial;
        for (int i = 0; i < particleSystems.Length; i++)
        {
            if (particleSystems[i] != null)
                particleSystems[i].Stop();
        }
        if (releaseSound != null)
            releaseSound.Play();
    }

    void Update()
    {
        if (!released)
            return;
        float dt = Time.deltaTime;
        transform.position = transform.position + velocity * dt;
        elapsed += dt;
        if (elapsed >= lifetime)
            Destroy(gameObject);
    }
}
