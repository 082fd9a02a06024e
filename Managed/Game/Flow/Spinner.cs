using VornaEngine;

// Turns its object about its own up axis, speed degrees a second.
public class Spinner : MonoBehaviour
{
    public int speed = 1;

    void Update()
    {
        transform.Rotate(transform.up * Time.deltaTime * speed);
    }
}
