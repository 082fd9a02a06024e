using VornaEngine;

// A rocket that lifts off as soon as it has its target and bursts there without damage (the
// random events' effects).
public class SimpleRocket : Rocket
{
    public override void SetTarget(Vector3 point)
    {
        base.SetTarget(point);
        Spawn(launchEffectPrefab, transform.position, transform.rotation);
        flying = true;
    }

    public override void Step()
    {
        if (!flying)
            return;
        base.Step();
        if (progress > 0.8f && split && warheadBus != null)
        {
            spread = (progress - 0.8f) * 15f;
            warheadBus.transform.localScale = new Vector3(spread, spread, 1f);
            for (int i = 0; i < warheads.Length; i++)
            {
                if (warheads[i] != null)
                    warheads[i].transform.localScale = new Vector3(1f / spread, 1f, 1f / spread);
            }
        }
        if (progress < Missile.ArrivalProgress)
            return;
        flying = false;
        if (!split)
        {
            Impact(transform.position, true);
            return;
        }
        split = false;
        for (int i = 0; i < warheads.Length; i++)
        {
            if (warheads[i] != null)
                Impact(warheads[i].transform.position, true);
        }
    }
}
