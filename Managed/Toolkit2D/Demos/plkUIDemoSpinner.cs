using VornaEngine;

// Spins its object about its own up axis at the speed its three handlers set.
public class plkUIDemoSpinner : MonoBehaviour
{
    public float speed;

    void Update()
    {
        transform.Rotate(new Vector3(0f, 1f, 0f), speed * Time.deltaTime);
    }

    public void SpinLeft()
    {
        speed = 4f;
    }

    public void SpinRight()
    {
        speed = -4f;
    }

    public void Stop()
    {
        speed = 0f;
    }
}
