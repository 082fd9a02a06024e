using System;
using System.Collections.Generic;
using VornaEngine;

namespace AI
{
// The research state of one side: four branches of five levels. Every level reached applies one
// fixed effect (shorter timed actions, more capacity, a feature flag), and completing both
// branches of a pair unlocks one of the two super weapons. A strategist owns one tree and every
// member nation of its alliance holds that same tree.
//
// Branch 2's effects act only while the tree is linked to the player's view (Activate), so only
// the player's side sees them; the effects of the other branches apply to every side.
public sealed class TechTree
{
    // The branches; the first letters name them on the tech panel.
    public enum Branches
    {
        Arms = 0,
        Logistics = 1,
        Intelligence = 2,
        Defence = 3,
    }

    public const int BranchCount = 4;
    public const int MaxLevel = 5;
    const int kCompleteLevelSum = 20;

    readonly int[] m_Levels = new int[BranchCount];
    readonly bool[] m_Researching = new bool[BranchCount];
    ITechTreeView m_LinkedView;
    // In weapon-type order.
    readonly TechTreeSuperWeapon[] m_Weapons;

    public event EventHandler<TTNationUpdateArgs> NationUpdate;
    public event EventHandler<SuperWeaponArgs> SuperWeaponChanged;
    public event EventHandler<HighlightingArgs> Highlighting;

    public TechTree()
    {
        m_Weapons = new[] {
            new TechTreeSuperWeapon(TechTreeSuperWeapon.WeaponTypes.Missile, this),
            new TechTreeSuperWeapon(TechTreeSuperWeapon.WeaponTypes.Bomber, this),
        };
        PairActionTime = 25.0f;
        RocketActionTime0 = 8.0f;
        RocketActionTime1 = 12.0f;
        RocketActionTime2 = 20.0f;
        SecondaryActionTime = 3.0f;
        ResearchTime = 35.0f;
        SlowMotionScale = 0.25f;
        Capacity = 2;
        CountdownStart = 12;
        ChosenWeapon = TechTreeSuperWeapon.WeaponTypes.None;
        for (int i = 0; i < m_Weapons.Length; ++i)
            NotifyWeapon(m_Weapons[i]);
    }

    // Researched up to the starting level of each branch, in branch order, with every effect and
    // super-weapon check on the way. Levels above 5 count as 5.
    public TechTree(int[] startLevels) : this()
    {
        if (startLevels == null)
            throw new ArgumentNullException("startLevels");
        if (startLevels.Length != BranchCount)
            throw new ArgumentException("A tech tree starts from " + BranchCount + " branch levels, not " +
                                            startLevels.Length + ".",
                                        "startLevels");
        for (int b = 0; b < BranchCount; ++b)
        {
            int start = Math.Min(startLevels[b], MaxLevel);
            while (m_Levels[b] < start)
                Advance((Branches)b);
        }
    }

    // Seconds of the nation's timed actions: the pair action (invasion), building a rocket of
    // kind 0, 1, 2, the secondary action (dismantling) and one research step.
    public float PairActionTime { get; private set; }
    public float RocketActionTime0 { get; private set; }
    public float RocketActionTime1 { get; private set; }
    public float RocketActionTime2 { get; private set; }
    public float SecondaryActionTime { get; private set; }
    public float ResearchTime { get; private set; }
    // The engine time scale of the game's slow-motion phase.
    public float SlowMotionScale { get; private set; }
    // The most rockets a nation of this side may hold.
    public int Capacity { get; private set; }
    // The nations' starting strength.
    public int CountdownStart { get; private set; }
    // Missiles draw their trajectory line.
    public bool FeatureB2L5 { get; private set; }
    // A kind-0 build may give two rockets.
    public bool FeatureB3L3 { get; private set; }
    public bool PanelEntriesVisible { get; private set; }
    public bool DetailsVisible { get; private set; }
    // Rockets of kind 2 may be built.
    public bool FeatureB0L3 { get; private set; }
    // Rockets of kind 1 may be built.
    public bool FeatureB0L1 { get; private set; }
    public bool FeatureB0L2 { get; private set; }
    // The long-range rockets' extended reach.
    public bool FeatureB0L4 { get; private set; }
    public bool FeatureB0L5 { get; private set; }
    // Rockets coming in are announced.
    public bool FeatureB2L3 { get; private set; }
    // Incoming rockets are answered with an interceptor.
    public bool FeatureB3L5 { get; private set; }
    // Every branch at level 5 and a super weapon built.
    public bool Complete { get; private set; }
    public TechTreeSuperWeapon.WeaponTypes ChosenWeapon { get; private set; }

    public bool HasLinkedView
    {
        get {
            return m_LinkedView != null && m_LinkedView.IsAlive;
        }
    }

    public static Branches ToBranch(int value)
    {
        return (Branches)value;
    }

    public int GetLevel(Branches branch)
    {
        return m_Levels[(int)branch];
    }

    public void SetResearching(Branches branch)
    {
        m_Researching[(int)branch] = true;
    }

    public void ClearResearching(Branches branch)
    {
        m_Researching[(int)branch] = false;
    }

    public bool IsIdle(Branches branch)
    {
        return !m_Researching[(int)branch];
    }

    // One research step of the branch: the next level's effect, the end of the branch's research
    // and the super-weapon check. Nothing at level 5.
    public void Advance(Branches branch)
    {
        int b = (int)branch;
        if (m_Levels[b] >= MaxLevel)
            return;
        m_Levels[b] = Math.Min(m_Levels[b] + 1, MaxLevel);
        ApplyEffect(branch, m_Levels[b]);
        m_Researching[b] = false;
        CheckSuperWeapons(branch);
    }

    // Links the tree to the player's view and shows its details.
    public void Activate()
    {
        PanelEntriesVisible = true;
        DetailsVisible = true;
        m_LinkedView = AIWorld.Current.FindPlayerView();
    }

    // Branch 2's lasting effects again, for a new game of the player's side; no view needed.
    public void ReapplyViewEffects()
    {
        if (GetLevel(Branches.Intelligence) >= 2 && Highlighting != null)
            Highlighting(this, new HighlightingArgs(true));
        if (GetLevel(Branches.Intelligence) >= 4)
            RevealAllSides();
    }

    public void SetDetailsVisible(bool value)
    {
        DetailsVisible = value;
        if (value)
            RaiseNationUpdate(TTNationUpdateArgs.DetailsShown);
    }

    // The weapon of the type, or null.
    public TechTreeSuperWeapon GetWeapon(TechTreeSuperWeapon.WeaponTypes type)
    {
        for (int i = 0; i < m_Weapons.Length; ++i)
        {
            if (m_Weapons[i].Type == type)
                return m_Weapons[i];
        }
        return null;
    }

    // Locked, with a warning, for a type the tree does not hold.
    public TechTreeSuperWeapon.WeaponState GetWeaponState(TechTreeSuperWeapon.WeaponTypes type)
    {
        TechTreeSuperWeapon weapon = GetWeapon(type);
        if (weapon == null)
        {
            Debug.LogWarning("Tech tree has no super weapon " + type + "; reading it as locked");
            return TechTreeSuperWeapon.WeaponState.Locked;
        }
        return weapon.State;
    }

    // An Available weapon is built (Ready) and becomes the chosen one; otherwise a log line.
    public void BuildWeapon(TechTreeSuperWeapon.WeaponTypes type)
    {
        TechTreeSuperWeapon weapon = WeaponOf(type);
        if (weapon.State != TechTreeSuperWeapon.WeaponState.Available)
        {
            Debug.Log("Super weapon " + type + " cannot be built: it is " + weapon.State);
            return;
        }
        weapon.Advance();
        ChosenWeapon = type;
    }

    // A Ready weapon is armed (Active); otherwise a log line.
    public void ArmWeapon(TechTreeSuperWeapon.WeaponTypes type)
    {
        TechTreeSuperWeapon weapon = WeaponOf(type);
        if (weapon.State != TechTreeSuperWeapon.WeaponState.Ready)
        {
            Debug.Log("Super weapon " + type + " cannot be armed: it is " + weapon.State);
            return;
        }
        weapon.Advance();
    }

    // An Active weapon is disarmed (Ready); otherwise a log line.
    public void DisarmWeapon(TechTreeSuperWeapon.WeaponTypes type)
    {
        TechTreeSuperWeapon weapon = WeaponOf(type);
        if (weapon.State != TechTreeSuperWeapon.WeaponState.Active)
        {
            Debug.Log("Super weapon " + type + " cannot be disarmed: it is " + weapon.State);
            return;
        }
        weapon.Disarm();
    }

    // Announces the weapon's type and the tree's state of that type.
    public void NotifyWeapon(TechTreeSuperWeapon weapon)
    {
        if (weapon == null)
            throw new ArgumentNullException("weapon");
        EventHandler<SuperWeaponArgs> handlers = SuperWeaponChanged;
        if (handlers != null)
            handlers(this, new SuperWeaponArgs(weapon.Type, GetWeaponState(weapon.Type)));
    }

    TechTreeSuperWeapon WeaponOf(TechTreeSuperWeapon.WeaponTypes type)
    {
        TechTreeSuperWeapon weapon = GetWeapon(type);
        if (weapon == null)
            throw new ArgumentException("The tech tree holds no super weapon " + type + ".", "type");
        return weapon;
    }

    void ApplyEffect(Branches branch, int level)
    {
        switch (branch)
        {
        case Branches.Arms:
            if (level == 1)
                FeatureB0L1 = true;
            else if (level == 2)
            {
                FeatureB0L2 = true;
                RocketActionTime0 = Scaled(RocketActionTime0, 0.66);
            }
            else if (level == 3)
                FeatureB0L3 = true;
            else if (level == 4)
                FeatureB0L4 = true;
            else
                FeatureB0L5 = true;
            break;
        case Branches.Logistics:
            if (level == 3)
                PairActionTime = Scaled(PairActionTime, 0.66);
            else if (level == 5)
            {
                CountdownStart = Mathf.RoundToInt((float)(CountdownStart * 1.5));
                RaiseNationUpdate(TTNationUpdateArgs.CountdownStartChanged);
            }
            else
            {
                Capacity = level == 1 ? 3 : level == 2 ? 4 : 5;
                RaiseNationUpdate(TTNationUpdateArgs.CapacityChanged);
            }
            break;
        case Branches.Intelligence:
            if (!HasLinkedView)
                break;
            if (level == 1)
                m_LinkedView.FadeOutOverlay();
            else if (level == 2)
            {
                if (Highlighting != null)
                    Highlighting(this, new HighlightingArgs(true));
                Debug.Log("Tech tree: the AI sides are highlighted");
            }
            else if (level == 3)
                FeatureB2L3 = true;
            else if (level == 4)
                RevealAllSides();
            else
                FeatureB2L5 = true;
            break;
        default:
            if (level == 1)
                ScaleRocketActionTimes(0.8);
            else if (level == 2)
                SlowMotionScale = 0.1f;
            else if (level == 3)
                FeatureB3L3 = true;
            else if (level == 4)
                ScaleRocketActionTimes(0.75);
            else
                FeatureB3L5 = true;
            break;
        }
    }

    void ScaleRocketActionTimes(double factor)
    {
        RocketActionTime0 = Scaled(RocketActionTime0, factor);
        RocketActionTime1 = Scaled(RocketActionTime1, factor);
        RocketActionTime2 = Scaled(RocketActionTime2, factor);
    }

    // Every opponent's tree shows its panels and details, and its nations' panels follow.
    void RevealAllSides()
    {
        IReadOnlyList<IStrategist> opponents = AIWorld.Current.GetActiveStrategists();
        for (int i = 0; i < opponents.Count; ++i)
        {
            IStrategist opponent = opponents[i];
            if (opponent == null || opponent.TechTree == null)
                continue;
            TechTree tree = opponent.TechTree;
            tree.PanelEntriesVisible = true;
            tree.SetDetailsVisible(true);
            DecisionMapEntry entry = opponent.Entry;
            if (entry == null)
                continue;
            IReadOnlyList<INation> members = entry.Alliance.Members;
            for (int m = 0; m < members.Count; ++m)
                members[m].UpdatePanelVisibility();
        }
    }

    // After a step to level 5: unlocks what can be unlocked while no weapon is chosen, and marks
    // the tree complete once all branches are at 5 with a weapon built.
    void CheckSuperWeapons(Branches branch)
    {
        if (GetLevel(branch) != MaxLevel)
            return;
        bool anyBuilt = false;
        for (int i = 0; i < m_Weapons.Length; ++i)
        {
            TechTreeSuperWeapon weapon = m_Weapons[i];
            if (ChosenWeapon == TechTreeSuperWeapon.WeaponTypes.None &&
                weapon.Type != TechTreeSuperWeapon.WeaponTypes.None)
                weapon.TryUnlock();
            if (weapon.State == TechTreeSuperWeapon.WeaponState.Ready ||
                weapon.State == TechTreeSuperWeapon.WeaponState.Active)
                anyBuilt = true;
        }
        int sum = 0;
        for (int b = 0; b < BranchCount; ++b)
            sum += m_Levels[b];
        if (sum >= kCompleteLevelSum && anyBuilt)
            Complete = true;
    }

    void RaiseNationUpdate(int value)
    {
        EventHandler<TTNationUpdateArgs> handlers = NationUpdate;
        if (handlers != null)
            handlers(this, new TTNationUpdateArgs(value));
    }

    static float Scaled(float value, double factor)
    {
        return (float)(value * factor);
    }
}
}
