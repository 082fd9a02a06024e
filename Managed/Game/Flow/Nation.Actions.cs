using System.Collections;
using AI;
using VornaEngine;

// The nation's timed actions: build, dismantle, invade, research, reload after a launch. Each
// command sets the state, starts its routine and shows the busy look; a routine counts game time
// at the end of each frame, shows its progress on the panel and, unless the abort flag rose
// meanwhile, applies its result and returns the nation to ready. The requester is the deciding
// AI object, or null for the player; some results happen only for the player.
public partial class Nation
{
    public const float LaunchReloadSeconds = 30f;
    public const float InterceptReloadSeconds = 15f;
    public const float InterceptRange = 42f;
    public const float AbortRealSeconds = 0.2f;

    const float kLongLaunchLimit = 98f;

    public void StartBuild(object requester, int rocketClass)
    {
        TechTree tree = GetStateRecord();
        state = Building;
        GameEventLog.Record(name + " build class " + rocketClass);
        if (infoPanel != null)
        {
            int[] preview = (int[])rocketCounts.Clone();
            if (rocketClass == 0 && tree.FeatureB3L3 && GetRocketTotal() < capacity - 1)
            {
                preview[0] += 2;
                infoPanel.ShowDoublePreview(preview[0], preview[1], preview[2], capacity, tree.FeatureB0L2,
                                            tree.FeatureB0L5, tree.FeatureB0L4, true, false, rocketClass);
            }
            else
            {
                preview[rocketClass] += 1;
                infoPanel.ShowNationValues(preview[0], preview[1], preview[2], capacity, tree.FeatureB0L2,
                                           tree.FeatureB0L5, tree.FeatureB0L4, true, false, rocketClass);
            }
        }
        float duration = rocketClass == 0   ? tree.RocketActionTime0
                         : rocketClass == 1 ? tree.RocketActionTime1
                                            : tree.RocketActionTime2;
        Begin(BuildRoutine(requester, rocketClass, duration), GameNames.BuildAction);
    }

    public void StartDismantle(object requester, int rocketClass)
    {
        GameEventLog.Record(name + " dismantle class " + rocketClass);
        TechTree tree = GetStateRecord();
        state = Dismantling;
        ShowValues(false, true, rocketClass);
        Begin(DismantleRoutine(requester, rocketClass, tree.SecondaryActionTime), null);
    }

    // Only a free target (no alliance, not already invaded) or a destroyed one of another owner;
    // a destroyed target takes three times as long.
    public bool StartInvasion(object requester, INation target)
    {
        var nation = target as Nation;
        if (nation == null || nation == this)
            return false;
        bool free = nation.alliance == Alliance.Name.None && nation.state != Invaded;
        bool fallen = nation.owner != owner && nation.state == Destroyed;
        if (!free && !fallen)
            return false;
        TechTree tree = GetStateRecord();
        float duration = nation.state == Destroyed ? tree.PairActionTime * 3f : tree.PairActionTime;
        state = Invading;
        nation.state = Invaded;
        GameEventLog.Record(name + " invades " + nation.name);
        Begin(InvasionRoutine(requester, nation, duration), GameNames.InvasionAction);
        return true;
    }

    public void StartResearch(object requester, TechTree.Branches branch)
    {
        TechTree tree = GetStateRecord();
        state = Researching;
        tree.SetResearching(branch);
        pendingResearch = (int)branch;
        Begin(ResearchRoutine(requester, branch, tree.ResearchTime), GameNames.ResearchAction);
    }

    void Begin(IEnumerator routine, string icon)
    {
        StartCoroutine(routine);
        ShowBusyMaterial();
        if (icon != null && infoPanel != null && GetStateRecord().DetailsVisible)
            infoPanel.SetStateIcon(icon);
    }

    // Counts the duration in game time; false when the abort flag ended it early.
    IEnumerator Timer(float duration, bool[] aborted)
    {
        float elapsed = 0f;
        while (elapsed < duration)
        {
            yield return new WaitForEndOfFrame();
            elapsed += Time.deltaTime;
            if (abortFlag)
            {
                if (infoPanel != null)
                    infoPanel.HideAll();
                aborted[0] = true;
                yield break;
            }
            if (infoPanel != null && GetStateRecord().DetailsVisible)
                infoPanel.SetBarFraction(elapsed / duration);
        }
    }

    void Complete()
    {
        if (infoPanel != null)
            infoPanel.HideAll();
        ShowValues(false, false, 0);
        Show(mainRenderer, OwnerSlot);
        state = Ready;
        RaiseChanged();
    }

    IEnumerator BuildRoutine(object requester, int rocketClass, float duration)
    {
        bool[] aborted = new bool[1];
        IEnumerator timer = Timer(duration, aborted);
        while (timer.MoveNext())
            yield return timer.Current;
        if (aborted[0])
            yield break;
        rocketCounts[rocketClass]++;
        if (rocketClass == 0 && GetStateRecord().FeatureB3L3 && GetRocketTotal() < capacity)
            rocketCounts[0]++;
        Complete();
    }

    IEnumerator DismantleRoutine(object requester, int rocketClass, float duration)
    {
        bool[] aborted = new bool[1];
        IEnumerator timer = Timer(duration, aborted);
        while (timer.MoveNext())
            yield return timer.Current;
        if (aborted[0])
            yield break;
        if (rocketCounts[rocketClass] > 0)
            rocketCounts[rocketClass]--;
        Complete();
    }

    IEnumerator ResearchRoutine(object requester, TechTree.Branches branch, float duration)
    {
        bool[] aborted = new bool[1];
        IEnumerator timer = Timer(duration, aborted);
        while (timer.MoveNext())
            yield return timer.Current;
        if (aborted[0])
            yield break;
        TechTree tree = GetStateRecord();
        if (requester == null && m_GameController != null)
        {
            int index = (int)branch * 5 + tree.GetLevel(branch);
            string[] titles = m_GameController.techTitles;
            string title = titles != null && index < titles.Length ? titles[index] : string.Empty;
            m_GameController.EnqueueEvent(title, GameNames.ResearchDoneText, 5);
        }
        tree.Advance(branch);
        pendingResearch = -1;
        Complete();
    }

    IEnumerator InvasionRoutine(object requester, Nation target, float duration)
    {
        if (GetStateRecord().DetailsVisible && beamPrefab != null)
        {
            beam = (GameObject)Instantiate(beamPrefab, transform.position, transform.rotation);
            InvasionBeam stretched = beam.GetComponent<InvasionBeam>();
            if (stretched != null)
                stretched.Aim(target.transform.position);
        }
        bool[] aborted = new bool[1];
        IEnumerator timer = Timer(duration, aborted);
        while (timer.MoveNext())
            yield return timer.Current;
        if (aborted[0])
        {
            DropBeam();
            if (target.health <= 0)
            {
                target.state = Destroyed;
                target.ShowMark(materials[DestroyedMarkSlot]);
            }
            else
                target.state = NoOwner;
            yield break;
        }
        Conquer(requester, target);
    }

    void DropBeam()
    {
        if (infoPanel != null)
            infoPanel.HideAll();
        if (beam != null)
        {
            Destroy(beam);
            beam = null;
        }
    }

    void ShowMark(Material mark)
    {
        if (markerRenderer == null)
            return;
        markerRenderer.material = mark;
        markerRenderer.enabled = true;
    }

    void Conquer(object requester, Nation target)
    {
        GameEventLog.Record(target.name + " conquered by " + name);
        TechTree tree = GetStateRecord();
        if (target.mainRenderer != null)
            target.mainRenderer.material = materials[OwnerSlot];
        DropBeam();
        ShowValues(false, false, 0);
        if (target.health <= 0)
        {
            target.health = Mathf.RoundToInt(tree.CountdownStart / 2f);
            target.capacity = Mathf.RoundToInt(tree.Capacity / 2f);
            if (target.markerRenderer != null)
                target.markerRenderer.enabled = false;
        }
        else
        {
            target.health = tree.CountdownStart;
            target.capacity = tree.Capacity;
        }
        target.rocketCounts[0] = 0;
        target.rocketCounts[1] = 0;
        target.rocketCounts[2] = 0;
        target.state = Ready;
        if (target.alliance != Alliance.Name.None && target.owner != null)
            target.owner.RemoveNation(target);
        if (owner != null)
            owner.AddNation(target);
        target.UpdatePanelVisibility();
        target.ShowValues(false, false, 0);
        Show(mainRenderer, OwnerSlot);
        for (int i = 0; i <= DestroyedMarkSlot && i < target.materials.Length && i < materials.Length; i++)
            target.materials[i] = materials[i];
        state = Ready;
        if (requester == null && globePainter != null)
            globePainter.Paint(target.transform.position + target.transform.up * 5f);
        conquests++;
        // The conqueror's border, shown again on a nation whose destruction hid it.
        target.borderMaterial = borderMaterial;
        if (target.borderRenderer != null && borderMaterial != null)
        {
            target.borderRenderer.sharedMaterial = borderMaterial;
            target.borderRenderer.enabled = true;
        }
        if (requester == null)
            RewardRegion(target);
        RaiseChanged();
    }

    // A region all of whose nations the player now holds unlocks its alliance card once.
    void RewardRegion(Nation target)
    {
        if (dialog == null || ProgressRecord.Instance == null)
            return;
        int player = (int)dialog.playerAllianceName;
        for (int value = 1; value <= 3; value++)
        {
            if (player != value || ProgressRecord.Instance.flags[value - 1])
                continue;
            Transform region = target.transform.parent;
            if (region == null || region.gameObject.name != GameNames.RegionObjectPrefix + value)
                continue;
            if (!RegionHeldBy(region, dialog.playerAllianceName))
                continue;
            ProgressRecord.Instance.flags[value - 1] = true;
            if (m_GameController != null)
                m_GameController.StartCoroutine(
                    GameController.ShowAllianceCard(m_GameController, s_RegionCards[value - 1]));
            ProgressRecord.Instance.Save();
        }
    }

    static readonly int[] s_RegionCards = { 8, 6, 9 };

    static bool RegionHeldBy(Transform region, Alliance.Name player)
    {
        for (int i = 0; i < region.childCount; i++)
        {
            Nation member = region.GetChild(i).GetComponent<Nation>();
            if (member != null && member.alliance != player)
                return false;
        }
        return true;
    }

    // Launches the rocket that fits the distance (one band applies; within it the first class
    // held); whether one left.
    public bool FireAt(INation target, Vector3 position, object extra)
    {
        TechTree tree = GetStateRecord();
        float d = Vector3.Distance(transform.position, position);
        int rocketClass = -1;
        if (d > kLongReach && d < kLongLaunchLimit)
            rocketClass = tree.FeatureB0L4 && rocketCounts[2] > 0 ? 2 : -1;
        else if (d > kMediumReach && d <= kLongReach)
            rocketClass = rocketCounts[2] > 0 ? 2 : -1;
        else if (d > kShortReach && d <= kMediumReach)
            rocketClass = rocketCounts[1] > 0 ? 1 : rocketCounts[2] > 0 ? 2 : -1;
        else if (d > kTooClose && d <= kShortReach)
            rocketClass = rocketCounts[0] > 0 ? 0 : rocketCounts[1] > 0 ? 1 : rocketCounts[2] > 0 ? 2 : -1;
        if (rocketClass < 0)
            return false;
        bool upgraded = rocketClass == 0   ? tree.FeatureB0L2
                        : rocketClass == 1 ? tree.FeatureB0L5
                                           : tree.FeatureB0L4;
        if (launcher != null)
            launcher.FireRocket(position, upgraded, rocketClass, this, extra, target);
        rocketCounts[rocketClass]--;
        GameEventLog.Record(name + " launch class " + rocketClass + " at " +
                            (target is Nation ? ((Nation)target).name : "none"));
        if (dialog != null)
            dialog.launchTotal += LaunchWeight(rocketClass, tree);
        launches++;
        state = Reloading;
        StartCoroutine(ReloadRoutine(LaunchReloadSeconds));
        ShowBusyMaterial();
        ShowValues(false, false, 0);
        if (infoPanel != null && tree.DetailsVisible)
            infoPanel.SetStateIcon(GameNames.LaunchAction);
        return true;
    }

    // What a launch adds to the player's launch total, by class.
    public static float LaunchWeight(int rocketClass, TechTree tree)
    {
        if (rocketClass == 2)
            return 9f;
        if (rocketClass == 1)
            return tree.FeatureB0L5 ? 14.1f : 4.7f;
        return 0.85f;
    }

    public void Intercept(object requester, IFlyingObject rocket)
    {
        if (rocketCounts[0] < 1 || rocket == null)
            return;
        var flying = rocket as GlobeObject;
        if (launcher != null && flying != null)
            launcher.FireInterceptor(flying.Carried, GetStateRecord().FeatureB0L2);
        rocket.CountInterceptor();
        rocketCounts[0]--;
        GameEventLog.Record(name + " intercept");
        state = Reloading;
        StartCoroutine(ReloadRoutine(InterceptReloadSeconds));
        ShowBusyMaterial();
        ShowValues(false, false, 0);
        if (infoPanel != null && GetStateRecord().DetailsVisible)
            infoPanel.SetStateIcon(GameNames.LaunchAction);
    }

    IEnumerator ReloadRoutine(float duration)
    {
        bool[] aborted = new bool[1];
        IEnumerator timer = Timer(duration, aborted);
        while (timer.MoveNext())
            yield return timer.Current;
        if (!aborted[0])
            Complete();
    }

    // A new abort routine for this nation, for the caller to start.
    public IEnumerator MakeAbortRoutine()
    {
        return AbortRoutine();
    }

    // Raises the abort flag for 0.2 s of real time: every routine ends at its next step.
    IEnumerator AbortRoutine()
    {
        abortFlag = true;
        yield return new WaitForSeconds(AbortRealSeconds * Time.timeScale);
        abortFlag = false;
    }

    // Rockets (their component on the tagged object) and then heavier weapons (theirs on the
    // tagged object's third ancestor), in scene order.
    static GlobeObject FlyingComponent(GameObject tagged, bool weapon)
    {
        if (!weapon)
            return tagged.GetComponent<GlobeObject>();
        Transform up = tagged.transform;
        for (int i = 0; i < 3 && up != null; i++)
            up = up.parent;
        return up != null ? up.GetComponent<GlobeObject>() : null;
    }

    bool IsEligible(GlobeObject flying, bool weapon, float distance)
    {
        return flying != null && distance < InterceptRange && !flying.covered &&
               flying.launchingAlliance != alliance && !(weapon && flying.blocking);
    }

    public bool HasInterceptTarget()
    {
        if (rocketCounts[0] < 1)
            return false;
        for (int kind = 0; kind < 2; kind++)
        {
            GameObject[] tagged =
                GameObject.FindGameObjectsWithTag(kind == 0 ? GameNames.RocketTag : GameNames.WeaponTag);
            for (int i = 0; i < tagged.Length; i++)
            {
                float d = Vector3.Distance(transform.position, tagged[i].transform.position);
                if (IsEligible(FlyingComponent(tagged[i], kind == 1), kind == 1, d))
                    return true;
            }
        }
        return false;
    }

    public void InterceptNearest()
    {
        if (rocketCounts[0] < 1)
            return;
        GlobeObject nearest = null;
        float best = float.MaxValue;
        for (int kind = 0; kind < 2; kind++)
        {
            GameObject[] tagged =
                GameObject.FindGameObjectsWithTag(kind == 0 ? GameNames.RocketTag : GameNames.WeaponTag);
            for (int i = 0; i < tagged.Length; i++)
            {
                float d = Vector3.Distance(transform.position, tagged[i].transform.position);
                GlobeObject flying = FlyingComponent(tagged[i], kind == 1);
                if (IsEligible(flying, kind == 1, d) && d < best)
                {
                    best = d;
                    nearest = flying;
                }
            }
        }
        if (nearest == null)
        {
            Debug.Log(GameNames.NoInterceptTargetText);
            return;
        }
        Intercept(null, nearest);
    }

    // The ring reveals the reach of each class held, stage by stage; the reveal runs on the ring
    // itself, so clearing the ring ends it.
    public void ShowDefenceRange(bool flag)
    {
        TechTree tree = GetStateRecord();
        GameObject prefab = DefenceRingPrefab();
        if (prefab != null)
        {
            defenceRing = (GameObject)Instantiate(prefab, transform.position, transform.rotation);
            StagedRevealPanel ring = defenceRing.GetComponent<StagedRevealPanel>();
            if (ring != null)
                ring.StartCoroutine(ring.Reveal(rocketCounts[0] > 0, rocketCounts[1] > 0, rocketCounts[2] > 0,
                                                tree.FeatureB0L4, !flag));
        }
        if (rocketCounts[0] < 1)
            return;
        for (int kind = 0; kind < 2; kind++)
        {
            GameObject[] tagged =
                GameObject.FindGameObjectsWithTag(kind == 0 ? GameNames.RocketTag : GameNames.WeaponTag);
            for (int i = 0; i < tagged.Length; i++)
            {
                GlobeObject flying = FlyingComponent(tagged[i], kind == 1);
                if (flying == null || flying.launchingAlliance == alliance ||
                    Vector3.Distance(transform.position, tagged[i].transform.position) >= InterceptRange)
                    continue;
                SetSelectable(TargetMarker(tagged[i], kind == 1), true);
            }
        }
    }

    // The nation's own ring, else the level's: the generated nations cannot name a scene object.
    GameObject DefenceRingPrefab()
    {
        return defenceRingPrefab != null ? defenceRingPrefab : GameObject.Find(GameNames.DefenceRingSource);
    }

    public void ClearDefenceRange()
    {
        if (defenceRing != null)
            Destroy(defenceRing);
        HideRocketMarkers();
    }

    // The flying rockets' target markers are the scene's: one sweep serves every nation.
    static void HideRocketMarkers()
    {
        GameObject[] tagged = GameObject.FindGameObjectsWithTag(GameNames.RocketTag);
        for (int i = 0; i < tagged.Length; i++)
        {
            if (FlyingComponent(tagged[i], false) != null)
                SetSelectable(TargetMarker(tagged[i], false), false);
        }
    }

    // Under the object itself for rockets, under its parent for weapons.
    static Transform TargetMarker(GameObject tagged, bool weapon)
    {
        Transform holder = weapon ? tagged.transform.parent : tagged.transform;
        return holder != null ? holder.Find(GameNames.TargetMarkerObject) : null;
    }

    static void SetSelectable(Transform marker, bool selectable)
    {
        if (marker == null)
            return;
        Collider picked = marker.collider;
        if (picked != null)
            picked.enabled = selectable;
        Renderer drawn = marker.renderer;
        if (drawn != null)
            drawn.enabled = selectable;
    }
}
