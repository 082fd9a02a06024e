using VornaEngine;

// Turns its object about its forward axis at a fixed rate; with realTime the rate stays the same
// in real seconds whatever the game speed.
public class ForwardSpinner : MonoBehaviour
{
    // Degrees per second.
    public float speed = 0.5f;
    public bool realTime;

    void FixedUpdate()
    {
        Vector3 axis = transform.forward * Time.fixedDeltaTime * speed;
        if (realTime)
            axis = axis / Time.timeScale;
        transform.Rotate(axis);
    }
}
