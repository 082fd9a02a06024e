using VornaEngine;

// A float shader property going up and down between two bounds at a random rate, drawn anew at
// each turn.
public class PropertyPulse : MonoBehaviour
{
    public float upperBound;
    public float lowerBound;
    public float minRate;
    public float maxRate;
    public float rate;
    public float current;
    public bool rising;

    public PropertyPulse()
    {
        upperBound = 2f;
        lowerBound = 1f;
        minRate = 1f;
        maxRate = 1f;
        rising = true;
    }

    public virtual void PickRate()
    {
        rate = Random.Range(minRate, maxRate);
    }

    public virtual void Start()
    {
        current = lowerBound;
        rate = Random.Range(minRate, maxRate);
    }

    public virtual void Update()
    {
        if (current > upperBound)
        {
            rising = false;
            PickRate();
        }
        if (current < lowerBound)
        {
            rising = true;
            PickRate();
        }
        if (rising)
            current += Time.deltaTime * rate;
        else
            current -= Time.deltaTime * rate;
        renderer.material.SetFloat(ModuleNames.FloatQ, current);
    }
}
