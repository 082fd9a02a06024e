using System;
using System.Collections;
using System.Collections.Generic;
using System.Reflection;
using AI;
using VornaEngine;

// The operations of the nation panel's buttons and the radial menu: aims and targets, the build,
// dismantle and tech panels, research, and closing the panel.
public partial class NationEventDialog
{
    public void EnterSalvoMode()
    {
        if (screenStates != null)
            screenStates.Refresh();
        interactionMode = InteractionMode.SalvoTarget;
        modeChanged = true;
    }

    public void EnterWeaponAim()
    {
        TechTree tree = playerAlliance != null ? playerAlliance.TechTree : null;
        if (tree != null && (tree.GetWeaponState(TechTreeSuperWeapon.WeaponTypes.Missile) ==
                                 TechTreeSuperWeapon.WeaponState.Active ||
                             tree.GetWeaponState(TechTreeSuperWeapon.WeaponTypes.Bomber) ==
                                 TechTreeSuperWeapon.WeaponState.Active))
        {
            if (screenStates != null)
                screenStates.Refresh();
            interactionMode = InteractionMode.WeaponAim;
            modeChanged = true;
        }
        else
            CloseAndResume();
    }

    public void ApplyOptionA(int rocketClass)
    {
        if (selectedNation != null)
            selectedNation.StartBuild(null, rocketClass);
        TurnUpdateA();
        CloseAndResume();
    }

    public void ApplyOptionB(int rocketClass)
    {
        if (selectedNation != null)
            selectedNation.StartDismantle(null, rocketClass);
        if (registry != null && registry.GetMode() == AIStrategist.Mode.Develop)
            registry.SwitchToDisarmament();
        CloseAndResume();
    }

    public void StartResearch(int branch)
    {
        TechTree tree = playerAlliance != null ? playerAlliance.TechTree : null;
        if (selectedNation != null && tree != null && branch >= 0 && branch < TechTree.BranchCount &&
            tree.GetLevel((TechTree.Branches)branch) < TechTree.MaxLevel)
            selectedNation.StartResearch(null, (TechTree.Branches)branch);
        CloseAndResume();
    }

    public void BeginFire()
    {
        if (selectedNation == null || selectedNation.GetRocketTotal() < 1)
        {
            CloseAndResume();
            return;
        }
        if (screenStates != null)
            screenStates.Refresh();
        selectedNation.ShowDefenceRange(true);
        interactionMode = InteractionMode.FireTarget;
        modeChanged = true;
    }

    public void InterceptNearest()
    {
        if (selectedNation != null)
            selectedNation.InterceptNearest();
        CloseAndResume();
    }

    public void BeginInvasion()
    {
        if (screenStates != null)
            screenStates.ShowTargetState();
        if (selectedNation != null && selectedNation.ShowInvasionTargets())
        {
            interactionMode = InteractionMode.InvasionTarget;
            modeChanged = true;
        }
        else
            CloseAndResume();
    }

    public void ToggleBuildMenu()
    {
        if (interactionMode == InteractionMode.BuildMenu)
        {
            if (screenStates != null)
                screenStates.ShowStateAt();
            interactionMode = InteractionMode.PanelOpen;
            return;
        }
        if (selectedNation != null && selectedNation.CanStoreMore())
        {
            TechTree tree = PlayerTree(selectedNation);
            if (screenStates != null)
                screenStates.ShowBuildMenu(true, tree.FeatureB0L1, tree.FeatureB0L3);
            interactionMode = InteractionMode.BuildMenu;
        }
        else
            CloseAndResume();
    }

    public void ToggleDismantleMenu()
    {
        if (interactionMode == InteractionMode.DismantleMenu)
        {
            if (screenStates != null)
                screenStates.ShowStateAt();
            interactionMode = InteractionMode.PanelOpen;
            return;
        }
        if (selectedNation == null)
        {
            CloseAndResume();
            return;
        }
        int[] counts = selectedNation.rocketCounts;
        if (screenStates != null)
            screenStates.ShowDismantleMenu(counts[0] > 0, counts[1] > 0, counts[2] > 0);
        interactionMode = InteractionMode.DismantleMenu;
    }

    public void OpenTechPanel()
    {
        if (gameController != null)
            gameController.ShowNormalSpeed();
        SetTimeScale(GameController.PausedSpeed);
        if (gameController != null)
            gameController.SetGameState(7);
        if (screenStates != null)
            screenStates.Refresh();
        interactionMode = InteractionMode.TechPanel;
    }

    public void Close()
    {
        CloseAndResume();
    }

    // The radial menu's callbacks, onto the operations above.
    public void EnterMode2()
    {
        BeginFire();
    }

    public void EnterMode3()
    {
        BeginInvasion();
    }

    public void EnterMode5()
    {
        OpenTechPanel();
    }

    public void RunNationAction()
    {
        InterceptNearest();
    }

    public void ToggleSubRing1()
    {
        ToggleBuildMenu();
    }

    // The menu's options count from 1; the rocket classes from 0.
    void IRadialMenuOwner.ApplyOptionA(int option)
    {
        ApplyOptionA(option - 1);
    }

    void IRadialMenuOwner.ApplyOptionB(int option)
    {
        ApplyOptionB(option - 1);
    }

    public void ToggleSubRing4()
    {
        ToggleDismantleMenu();
    }

    // Without a selected nation the time scale stays as it is.
    public void CloseAndResume()
    {
        if (selectedNation != null)
        {
            selectedNation.HideInvasionTargets();
            interactionMode = InteractionMode.Idle;
            selectedNation = null;
            ResumeNormalSpeed();
        }
        if (screenStates != null)
            screenStates.RefreshAndReturn();
    }

    // The globe's reveal overlay fades out, run on this component.
    public void FadeOutOverlay()
    {
        RevealOverlay overlay = gameController != null ? gameController.revealOverlay : null;
        if (overlay != null)
            StartCoroutine(overlay.FadeOut());
    }

    public void HidePanels()
    {
        for (int i = 0; i < panelAnimations.Length; i++)
            PlayHideClip(i);
        hidePending = false;
    }

    public void ResetForNewGame()
    {
        CloseAndResume();
        playTime = 0f;
        launchTotal = 0f;
        hidePending = false;
        playerAlliance = null;
    }

    // A routine of the AI side run on the game controller, which outlives the dialog's orders.
    public void RunControllerRoutine(IEnumerator routine)
    {
        if (gameController != null && routine != null)
            gameController.StartCoroutine(routine);
    }
}
