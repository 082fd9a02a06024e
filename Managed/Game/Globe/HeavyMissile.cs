using VornaEngine;

// A missile of five hit points that sheds one visible part per hit (4 first) and strikes with
// five wider rings, craters on two of them, before the whole missile strike.
public class HeavyMissile : Missile
{
    [Configured]
    public GameObject[] parts = new GameObject[0];
    [Configured]
    public GameObject partBreakPrefab;

    public override void Init()
    {
        maxHits = 5;
        base.Init();
    }

    public override void TakeHit()
    {
        base.TakeHit();
        int i = hitsLeft;
        if (i < 0 || i >= parts.Length || parts[i] == null)
            return;
        if (partBreakPrefab != null)
            Instantiate(partBreakPrefab, parts[i].transform.position, Quaternion.Identity);
        Destroy(parts[i]);
        parts[i] = null;
    }

    public override void Impact(Vector3 point, bool reportHit)
    {
        // Its rings and the missile's are one strike: the craters of both go up in one upload.
        CraterPainter painter = ImpactDamage.FindServices().painter;
        if (painter != null)
            painter.BeginStrike();
        try
        {
            ImpactDamage.Strike(this, point, ImpactDamage.HeavyRings);
            base.Impact(point, reportHit);
        }
        finally
        {
            if (painter != null)
                painter.EndStrike();
        }
        ShakeCamera();
        ShakeCamera();
        if (RocketMap.Instance != null)
            RocketMap.Instance.RemoveRocketAndMark(this, reportHit);
    }
}
