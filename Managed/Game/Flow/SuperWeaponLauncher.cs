using System;
using System.Collections;
using AI;
using VornaEngine;

// An alliance's timer for building and arming its super weapon: stage 1 (building) and stage 2
// (arming) run for the weapon's durations, then the tree moves the weapon on. The player's button
// follows while the tree's nation is alive; a reset cancels running timers within 0.2 real s.
public class SuperWeaponLauncher : MonoBehaviour, IWeaponControl
{
    // Seconds of stage 1 and stage 2 by weapon type (index 1 missile, 2 bomber).
    public static readonly float[] BuildSeconds = { 0f, 120f, 120f };
    public static readonly float[] ArmSeconds = { 0f, 45f, 30f };
    public const float FallbackSeconds = 30f;

    public TechTree techTree;
    public SuperWeaponButton button;
    public ICommandButton buttonControl;
    public TechTreeSuperWeapon.WeaponTypes pendingWeapon;
    public bool abortTimers;

    public TechTreeSuperWeapon.WeaponTypes PendingWeapon
    {
        get {
            return pendingWeapon;
        }
    }

    public void Init(TechTree tree)
    {
        Reset();
        techTree = tree;
        GameObject found = GameObject.Find(GameNames.SuperWeaponButtonObject);
        button = found != null ? found.GetComponent<SuperWeaponButton>() : null;
        buttonControl = button;
    }

    public void Reset()
    {
        StartCoroutine(MakeTimerCancel());
        pendingWeapon = TechTreeSuperWeapon.WeaponTypes.None;
        if (buttonControl != null)
        {
            buttonControl.ShowOverlay();
            buttonControl.Disable();
        }
    }

    bool NationAlive
    {
        get {
            return techTree != null && techTree.HasLinkedView && buttonControl != null;
        }
    }

    TechTreeSuperWeapon.WeaponState PendingState
    {
        get {
            return techTree != null ? techTree.GetWeaponState(pendingWeapon)
                                    : TechTreeSuperWeapon.WeaponState.Locked;
        }
    }

    public void Select(TechTreeSuperWeapon.WeaponTypes type)
    {
        if (pendingWeapon != TechTreeSuperWeapon.WeaponTypes.None)
            throw new InvalidOperationException("SuperWeaponLauncher: " + pendingWeapon +
                                                " is still pending; " + type + " cannot be started.");
        pendingWeapon = type;
        StartCoroutine(MakeStageTimer());
        if (NationAlive)
        {
            buttonControl.HideOverlay();
            buttonControl.StartCooldown(GetStageDuration());
            if (button != null)
                button.SetText(GameTexts.Get("commands", "select"));
        }
    }

    public void Use()
    {
        switch (PendingState)
        {
        case TechTreeSuperWeapon.WeaponState.Ready:
            StartCoroutine(MakeStageTimer());
            if (NationAlive)
            {
                buttonControl.StartCooldown(GetStageDuration());
                if (button != null)
                    button.SetText(GameTexts.Get("commands", "arming"));
            }
            break;
        case TechTreeSuperWeapon.WeaponState.Active:
            if (NationAlive)
            {
                GameObject found = GameObject.Find(GameNames.NationDialogObject);
                NationEventDialog dialog = found != null ? found.GetComponent<NationEventDialog>() : null;
                if (dialog != null)
                    dialog.EnterWeaponAim();
                buttonControl.Disable();
            }
            break;
        }
    }

    public void AdvanceWeaponState()
    {
        switch (PendingState)
        {
        case TechTreeSuperWeapon.WeaponState.Locked:
            throw new InvalidOperationException("SuperWeaponLauncher: " + pendingWeapon +
                                                " is not available and cannot advance.");
        case TechTreeSuperWeapon.WeaponState.Available:
            techTree.BuildWeapon(pendingWeapon);
            break;
        case TechTreeSuperWeapon.WeaponState.Ready:
            techTree.ArmWeapon(pendingWeapon);
            break;
        case TechTreeSuperWeapon.WeaponState.Active:
            techTree.DisarmWeapon(pendingWeapon);
            break;
        }
        if (NationAlive)
            buttonControl.Enable();
    }

    public void AdvanceFirstWeapon()
    {
        Debug.Log("SuperWeaponLauncher: the missile was fired.");
        if (pendingWeapon == TechTreeSuperWeapon.WeaponTypes.Missile)
            AdvanceWeaponState();
    }

    public void AdvanceSecondWeapon()
    {
        if (pendingWeapon == TechTreeSuperWeapon.WeaponTypes.Bomber)
            AdvanceWeaponState();
    }

    public void FinishSecondWeapon()
    {
        if (pendingWeapon != TechTreeSuperWeapon.WeaponTypes.Bomber)
            return;
        TechTreeSuperWeapon weapon = techTree != null ? techTree.GetWeapon(pendingWeapon) : null;
        if (weapon != null)
            techTree.NotifyWeapon(weapon);
        if (NationAlive)
            buttonControl.Enable();
    }

    public void EnableButton()
    {
        if (NationAlive)
            buttonControl.Enable();
    }

    public float GetStageDuration()
    {
        int type = (int)pendingWeapon;
        TechTreeSuperWeapon.WeaponState state = PendingState;
        if (type >= 1 && type < BuildSeconds.Length)
        {
            if (state == TechTreeSuperWeapon.WeaponState.Available)
                return BuildSeconds[type];
            if (state == TechTreeSuperWeapon.WeaponState.Ready)
                return ArmSeconds[type];
        }
        Debug.LogWarning("SuperWeaponLauncher: no stage duration for " + pendingWeapon + " in " + state +
                         "; using " + FallbackSeconds + " s.");
        return FallbackSeconds;
    }

    IEnumerator MakeStageTimer()
    {
        float duration = GetStageDuration();
        for (float elapsed = 0f; elapsed < duration; elapsed += Time.deltaTime)
        {
            if (abortTimers)
            {
                Debug.Log("SuperWeaponLauncher: the stage timer was cancelled.");
                yield break;
            }
            yield return GameController.EndOfFrame;
        }
        Debug.Log("SuperWeaponLauncher: the stage is done.");
        AdvanceWeaponState();
    }

    IEnumerator MakeTimerCancel()
    {
        abortTimers = true;
        yield return new WaitForSeconds(0.2f * Time.timeScale);
        abortTimers = false;
    }
}
