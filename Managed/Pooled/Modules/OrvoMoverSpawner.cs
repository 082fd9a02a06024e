using Orvo;
using VornaEngine;

// Every half second launches a fast homing mover of its group from its own position at one of
// its first two targets.
public class OrvoMoverSpawner : OrvoGroupFiller
{
    public Component[] targets;
    public float speed;
    public float timer;

    public OrvoMoverSpawner()
    {
        speed = 0.1f;
    }

    public virtual void LaunchOne()
    {
        // With fewer than two targets it draws from those it has; with none it launches nothing.
        int choices = targets == null ? 0 : Mathf.Min(2, targets.Length);
        if (choices == 0 || group == null)
            return;
        OrvoFastHomingMover mover = group.Take() as OrvoFastHomingMover;
        if (mover == null)
            return;
        Vector3 from = transform.position;
        float a = Random.Range(-1, 1);
        float b = Random.Range(-1, 1);
        Component target = targets[Random.Range(0, choices)];
        mover.Launch(from, new Vector3(a, b, 1f), target != null ? target.transform : null, speed);
    }

    public virtual void Update()
    {
        timer += Time.deltaTime;
        if (timer > 0.5f)
        {
            timer = 0f;
            LaunchOne();
        }
    }
}
