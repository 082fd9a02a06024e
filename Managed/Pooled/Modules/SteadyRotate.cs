using VornaEngine;

// Turns by fixed Euler angles per second, about its own axes or the world's.
public class SteadyRotate : MonoBehaviour
{
    public float degreesX;
    public float degreesY;
    public float degreesZ;
    public bool inSelfSpace;

    public SteadyRotate()
    {
        degreesX = 90f;
        inSelfSpace = true;
    }

    public virtual void Update()
    {
        Vector3 angles = new Vector3(degreesX, degreesY, degreesZ) * Time.deltaTime;
        transform.Rotate(angles, inSelfSpace ? Space.Local : Space.World);
    }
}
