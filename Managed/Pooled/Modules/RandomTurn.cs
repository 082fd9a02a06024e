using VornaEngine;

// Turns once at start by a random angle within each axis's range either way.
public class RandomTurn : MonoBehaviour
{
    public float turnRangeX;
    public float turnRangeY;
    public float turnRangeZ;

    public RandomTurn()
    {
        turnRangeY = 360f;
    }

    public virtual void Start()
    {
        float x = Random.Range(-turnRangeX, turnRangeX);
        float y = Random.Range(-turnRangeY, turnRangeY);
        float z = Random.Range(-turnRangeZ, turnRangeZ);
        transform.Rotate(x, y, z);
    }
}
