using Orvo;
using VornaEngine;

// Shows one of four UV cells at random, a new one every tenth of a second.
public class OrvoRandomFrames : OrvoGameObject
{
    public float timer;

    public virtual void Update()
    {
        timer += Time.deltaTime;
        if (timer > 0.1f)
        {
            timer = 0f;
            SetUVSet(Random.Range(0, 4));
        }
    }

    public virtual void Start()
    {
        AddUVCells(0.5f, 0.5f, 2, 4);
    }
}
