using VornaEngine;

// Moves by a fixed step per second, along its own axes or the world's.
public class SteadyTranslate : MonoBehaviour
{
    public float stepX;
    public float stepY;
    public float stepZ;
    public bool inSelfSpace;

    public SteadyTranslate()
    {
        stepY = 1f;
        inSelfSpace = true;
    }

    public virtual void Update()
    {
        Vector3 step = new Vector3(stepX, stepY, stepZ) * Time.deltaTime;
        transform.Translate(step, inSelfSpace ? Space.Local : Space.World);
    }
}
