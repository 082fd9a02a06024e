using VornaEngine;

// Turns its object about its own up axis at a constant rate in real seconds.
public class UpSpinner : MonoBehaviour
{
    // Degrees per real second.
    public float speed = 5f;

    void Update()
    {
        transform.Rotate(new Vector3(0f, (float)((double)speed * Time.deltaTime / Time.timeScale), 0f));
    }
}
