using VornaEngine;

// Turns by its current up axis, taken as Euler angles, times the rate each second.
public class SpinAroundUp : MonoBehaviour
{
    public int degreesPerSecond;

    public SpinAroundUp()
    {
        degreesPerSecond = 1;
    }

    public virtual void Update()
    {
        Transform t = transform;
        t.Rotate(t.up * Time.deltaTime * degreesPerSecond);
    }
}
