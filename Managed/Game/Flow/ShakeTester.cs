using VornaEngine;

// A button that shakes its object: a random offset shrinking by the decay each update until the
// object is back where the shake began.
public class ShakeTester : MonoBehaviour
{
    public const float StopBelow = 0.00002f;

    public Vector3 offset;
    public float decay;
    public float intensity;

    void Start()
    {
        offset = Vector3.Zero;
    }

    void OnGUI()
    {
        if (GUI.Button(new Rect(20f, 40f, 80f, 20f), "Shake"))
            StartShake();
    }

    public void StartShake()
    {
        offset = Vector3.Zero;
        intensity = 25f;
        decay = 0.5f;
    }

    void Update()
    {
        if (intensity > StopBelow)
        {
            transform.position = transform.position - offset;
            offset = Random.insideUnitSphere * intensity;
            transform.position = transform.position + offset;
            intensity -= decay;
        }
        else if (offset != Vector3.Zero || intensity != 0f)
        {
            intensity = 0f;
            transform.position = transform.position - offset;
            offset = Vector3.Zero;
        }
    }
}
