using VornaEngine;

// Takes a random uniform scale at start.
public class RandomUniformScale : MonoBehaviour
{
    public float minScale;
    public float maxScale;

    public RandomUniformScale()
    {
        minScale = 1f;
        maxScale = 2f;
    }

    public virtual void Start()
    {
        float s = Random.Range(minScale, maxScale);
        transform.localScale = new Vector3(s, s, s);
    }
}
