using AI;
using VornaEngine;

// The rocket one nation fires at another: its launch records both nations, jitters the speed by
// ±10 % and lifts off within 0.3 real seconds, showing the trajectory once the player has
// researched it. Near the end the warhead bus opens and turns to the globe; at progress 0.98 it
// strikes once, or once per warhead. It warns the target alliance once, 42 units out.
public class Missile : Rocket
{
    public const float WarnDistance = 42f;
    public const float ArrivalProgress = 0.98f;

    public NationEventDialog view;
    public Nation launcher;
    public Nation targetNation;
    public float warnAt = float.PositiveInfinity;
    public float warnDistanceSq = WarnDistance * WarnDistance;
    public Quaternion busStartRotation = Quaternion.Identity;
    public Quaternion busEndRotation = Quaternion.Identity;

    protected override void Start()
    {
        base.Start();
        Init();
    }

    public virtual void Init()
    {
        hitsLeft = maxHits;
        GameObject holder = GameObject.Find(GameNames.NationDialogObject);
        view = holder != null ? holder.GetComponent<NationEventDialog>() : null;
    }

    public virtual void Launch(Vector3 aimPoint, Nation from, Nation target)
    {
        launcher = from;
        launchingAlliance = from != null ? from.alliance : Alliance.Name.None;
        targetNation = target;
        SetTarget(aimPoint);
        warnAt = 1f - Mathf.Min(WarnDistance / distance, 1f);
        AIStrategist player = view != null ? view.playerAlliance : null;
        if (player != null && player.TechTree != null && player.TechTree.FeatureB2L5)
            DrawTrajectory();
        speed *= Random.value * 0.2f + 0.9f;
        StartCoroutine(LaunchAfter(Random.value * 0.3f));
    }

    public override void Step()
    {
        if (!flying)
            return;
        base.Step();
        if (progress > 0.8f && split && warheadBus != null)
            Spread();
        if (progress >= ArrivalProgress)
        {
            flying = false;
            if (!split)
                Impact(transform.position, true);
            else
            {
                split = false;
                if (warheadBus != null)
                    warheadBus.transform.LookAt(Vector3.Zero);
                for (int i = 0; i < warheads.Length; i++)
                {
                    if (warheads[i] != null)
                        Impact(warheads[i].transform.position, true);
                }
            }
        }
        if (progress >= warnAt && (transform.position - targetPoint).sqrMagnitude <= warnDistanceSq)
        {
            warnAt = float.PositiveInfinity;
            Alliance owner = targetNation != null ? targetNation.owner : null;
            var strategist = owner != null ? owner.Strategist as AIStrategist : null;
            if (strategist != null)
                strategist.OnIncoming(targetNation, this);
        }
    }

    // From 1 at 0.8 to 5 at 1.0, the bus turning to face the globe's centre meanwhile.
    void Spread()
    {
        spread = (progress - 0.8f) * 20f + 1f;
        Transform bus = warheadBus.transform;
        bus.localScale = new Vector3(spread, spread, 1f);
        if (busStartRotation == Quaternion.Identity)
            busStartRotation = bus.rotation;
        if (busEndRotation == Quaternion.Identity)
        {
            bus.LookAt(Vector3.Zero);
            busEndRotation = bus.rotation;
            bus.rotation = busStartRotation;
        }
        bus.rotation =
            Quaternion.Slerp(busStartRotation, busEndRotation, Mathf.Clamp01((progress - 0.8f) * 5f));
        for (int i = 0; i < warheads.Length; i++)
        {
            if (warheads[i] != null)
                warheads[i].transform.localScale = new Vector3(1f / spread, 1f, 1f / spread);
        }
    }

    public override void Impact(Vector3 point, bool reportHit)
    {
        ImpactDamage.Strike(this, point, ImpactDamage.MissileRings);
        base.Impact(point, reportHit);
        ShakeCamera();
        if (RocketMap.Instance != null)
            RocketMap.Instance.RemoveRocketAndMark(this, reportHit);
    }

    protected static void ShakeCamera()
    {
        Camera eye = Camera.main;
        ShakeEffect shake = eye != null ? eye.GetComponent<ShakeEffect>() : null;
        if (shake != null)
            shake.ResetShake();
    }
}
