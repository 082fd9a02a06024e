using System.Collections;
using AI;
using VornaEngine;

// Super weapon 2: a craft that takes off from its alliance's home marker, flies over the globe to
// the target, cloaked for the middle of the way out, strikes a third into its attack clip, flies
// home and lands. Its object sits at the globe centre and turns, carrying the model (a child at
// flying height on its forward axis) over the sphere. One hit brings it down.
public class Bomber : GlobeObject
{
    public const float Speed = 10f;
    public const float CloakSeconds = 1f;
    public const float HeadingSmoothing = 0.05f;
    public const float StrikeLift = 1.5f;

    public Nation launcher;
    public Nation targetNation;
    [Configured]
    public Transform model;
    // The craft's own clip player, not the component shortcut.
    [Configured]
    public new Animation animation;
    // Attack, flight, landing.
    [Configured]
    public AnimationClip[] clips = new AnimationClip[3];
    [Configured]
    public Renderer cloakRenderer;
    [Configured]
    public TrailRenderer[] trails = new TrailRenderer[0];
    [Configured]
    public GameObject strikeEffectPrefab;
    [Configured]
    public GameObject markPrefab;
    public GameObject launcherObject;
    public Alliance launcherAlliance;
    public float ringRadius = 4f;
    public bool cloaked;
    public Quaternion homeRotation = Quaternion.Identity;
    public Quaternion targetRotation = Quaternion.Identity;
    public float distance;
    public int strikes;

    void Start()
    {
        ResetHits();
        FindLauncher();
    }

    public override void ResetHits()
    {
        maxHits = 1;
        hitsLeft = 1;
    }

    public void FindLauncher()
    {
        GameObject pad = GameObject.Find(GameNames.LaunchPadObject);
        SuperWeaponLaunchPad component = pad != null ? pad.GetComponent<SuperWeaponLaunchPad>() : null;
        launcherObject = component != null ? component.gameObject : null;
    }

    public void Launch(Vector3 aimPoint, Nation from, Nation target)
    {
        targetPoint = aimPoint;
        launcher = from;
        launcherAlliance = from != null ? from.owner : null;
        launchingAlliance = from != null ? from.alliance : Alliance.Name.None;
        targetNation = target;
        StartCoroutine(Depart(aimPoint));
    }

    // The home marker of the launching alliance's player.
    public Vector3 HomePoint()
    {
        var strategist = launcherAlliance != null ? launcherAlliance.Strategist as AIStrategist : null;
        var player = strategist != null ? strategist.Player as AIPlayer : null;
        return player != null && player.marker != null ? player.marker.transform.position
                                                       : transform.position;
    }

    IEnumerator Depart(Vector3 aimPoint)
    {
        yield return new WaitForSeconds(Random.value);
        Vector3 home = HomePoint();
        transform.LookAt(home);
        homeRotation = transform.rotation;
        transform.LookAt(aimPoint);
        targetRotation = transform.rotation;
        distance = (aimPoint - home).magnitude;
        StartCoroutine(Fly(aimPoint));
    }

    void Play(int clip)
    {
        if (animation == null || clips[clip] == null)
            return;
        animation.clip = clips[clip];
        animation.Play();
    }

    bool Playing
    {
        get {
            return animation != null && animation.isPlaying;
        }
    }

    // The model turns a little each frame towards the point one tenth along the path (ahead on
    // the way out, behind on the way back).
    void Steer(Quaternion from, Quaternion to, float p, float aimAt)
    {
        Quaternion previous = model != null ? model.rotation : Quaternion.Identity;
        transform.rotation = Quaternion.Slerp(from, to, aimAt);
        Vector3 aim = model != null ? model.position : transform.position;
        transform.rotation = Quaternion.Slerp(from, to, p);
        if (model == null)
            return;
        model.LookAt(aim, transform.forward);
        model.rotation = Quaternion.Lerp(previous, model.rotation, HeadingSmoothing);
    }

    IEnumerator Fly(Vector3 aimPoint)
    {
        Play(1);
        float elapsed = 0f;
        while (elapsed < distance)
        {
            float p = elapsed / distance;
            Steer(homeRotation, targetRotation, p, Mathf.Min(1f, p + 0.1f));
            if (p >= 0.9f && cloaked)
            {
                StartCoroutine(Cloak(false));
                cloaked = false;
            }
            if (p >= 0.2f && p <= 0.5f && !cloaked)
            {
                StartCoroutine(Cloak(true));
                cloaked = true;
            }
            yield return new WaitForEndOfFrame();
            elapsed += Time.deltaTime * Speed;
        }

        Play(0);
        bool dropped = false;
        float t = 0f;
        float dropAt = clips[0] != null ? clips[0].length / 3f : 0f;
        while (Playing)
        {
            t += Time.deltaTime;
            if (dropAt < t && !dropped)
            {
                Strike(true, aimPoint + aimPoint.normalized * StrikeLift);
                dropped = true;
            }
            yield return new WaitForEndOfFrame();
        }

        elapsed = 0f;
        while (elapsed < distance)
        {
            float p = elapsed / distance;
            Steer(targetRotation, homeRotation, p, Mathf.Max(0f, p - 0.1f));
            yield return new WaitForEndOfFrame();
            elapsed += Time.deltaTime * Speed;
        }

        Play(2);
        while (Playing)
            yield return new WaitForEndOfFrame();
        if (launcherAlliance != null && launcherAlliance.WeaponControl != null)
            launcherAlliance.WeaponControl.FinishSecondWeapon();
        Remove();
    }

    void SetCloak(float value)
    {
        if (cloakRenderer != null)
            cloakRenderer.material.SetFloat(GameNames.CloakProperty, value);
    }

    public IEnumerator Cloak(bool on)
    {
        if (!on)
        {
            foreach (TrailRenderer trail in trails)
            {
                if (trail != null)
                    trail.enabled = true;
            }
        }
        float t = 0f;
        while (t < CloakSeconds)
        {
            float k = Mathf.Min(1f, t / CloakSeconds);
            SetCloak(on ? k : 1f - k);
            foreach (TrailRenderer trail in trails)
            {
                if (trail != null)
                    trail.time = on ? 2f + (0f - 2f) * k : 0f + 2f * k;
            }
            yield return new WaitForEndOfFrame();
            t += Time.deltaTime;
        }
        if (on)
        {
            foreach (TrailRenderer trail in trails)
            {
                if (trail != null)
                    trail.enabled = false;
            }
        }
        SetCloak(on ? 1f : 0f);
    }

    // The missile's damage rings about the point, the centre probe from the target nation; then
    // the strike effect, the mark and the shake. Neither the bomber nor the rocket map changes.
    public void Strike(bool reportHit, Vector3 p)
    {
        strikes++;
        GameEventLog.Record("bomber strike at " + (targetNation != null ? targetNation.name : "none"));
        Quaternion orientation = targetNation != null ? targetNation.transform.rotation : transform.rotation;
        Vector3 centreOrigin = targetNation != null ? targetNation.transform.position : p;
        ImpactDamage.Strike(ImpactDamage.FindServicesByName(), centreOrigin, p, orientation, ringRadius,
                            ImpactDamage.MissileRings);
        Transform parent = launcherObject != null ? launcherObject.transform : null;
        Vector3 up = targetNation != null ? targetNation.transform.up : p.normalized;
        if (strikeEffectPrefab != null)
        {
            var effect = (GameObject)Instantiate(strikeEffectPrefab, p + up * 1f, orientation);
            effect.transform.parent = parent;
        }
        if (markPrefab != null)
        {
            var mark = (GameObject)Instantiate(markPrefab, p, orientation);
            mark.transform.parent = parent;
            mark.transform.LookAt(Vector3.Zero, Vector3.Up);
            mark.transform.Rotate(-90f, 0f, 0f, Space.Local);
            mark.transform.Rotate(0f, -90f, 0f, Space.Local);
        }
        Camera eye = Camera.main;
        ShakeEffect shake = eye != null ? eye.GetComponent<ShakeEffect>() : null;
        if (shake != null)
            shake.ResetShake();
    }

    public override void TakeHit()
    {
        if (launcherAlliance != null && launcherAlliance.WeaponControl != null)
            launcherAlliance.WeaponControl.AdvanceSecondWeapon();
        base.TakeHit();
    }
}
