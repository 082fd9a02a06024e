using System;
using AI;

// An alliance's super-weapon timer in the headless war: a selected weapon is built after its
// build time, a ready one armed after its arming time (the decision weights' tables); a fired
// missile weapon is ready again at once, a bomber once it is back (landed or shot down).
public sealed class SimWeaponControl : IWeaponControl
{
    readonly SimWorld m_World;
    readonly Alliance.Name m_Alliance;
    TechTree m_Tree;
    TechTreeSuperWeapon.WeaponTypes m_Building = TechTreeSuperWeapon.WeaponTypes.None;
    float m_BuildLeft;
    TechTreeSuperWeapon.WeaponTypes m_Arming = TechTreeSuperWeapon.WeaponTypes.None;
    float m_ArmLeft;
    bool m_BomberOut;

    public SimWeaponControl(SimWorld world, Alliance.Name alliance)
    {
        m_World = world;
        m_Alliance = alliance;
    }

    public TechTree Tree
    {
        get {
            return m_Tree;
        }
    }
    public TechTreeSuperWeapon.WeaponTypes Building
    {
        get {
            return m_Building;
        }
    }
    public TechTreeSuperWeapon.WeaponTypes Arming
    {
        get {
            return m_Arming;
        }
    }

    public void Init(TechTree tree)
    {
        m_Tree = tree;
    }

    public void Select(TechTreeSuperWeapon.WeaponTypes type)
    {
        if (m_Building != TechTreeSuperWeapon.WeaponTypes.None)
            throw new InvalidOperationException("A super weapon of " + m_Alliance +
                                                " is being built already (" + m_Building + ").");
        m_Building = type;
        m_BuildLeft = DecisionWeights.StageDuration(type, m_Tree.GetWeaponState(type));
        m_World.LogAlliance(m_Alliance, "weapon build " + type);
    }

    public void Use()
    {
        TechTreeSuperWeapon.WeaponTypes chosen = m_Tree.ChosenWeapon;
        if (chosen == TechTreeSuperWeapon.WeaponTypes.None ||
            m_Tree.GetWeaponState(chosen) != TechTreeSuperWeapon.WeaponState.Ready ||
            m_Arming != TechTreeSuperWeapon.WeaponTypes.None)
            return;
        m_Arming = chosen;
        m_ArmLeft = DecisionWeights.StageDuration(chosen, TechTreeSuperWeapon.WeaponState.Ready);
        m_World.LogAlliance(m_Alliance, "weapon arm " + chosen);
    }

    public void AdvanceFirstWeapon()
    {
        TechTreeSuperWeapon.WeaponTypes chosen = m_Tree.ChosenWeapon;
        if (chosen == TechTreeSuperWeapon.WeaponTypes.Bomber)
            m_BomberOut = true;
        else if (chosen != TechTreeSuperWeapon.WeaponTypes.None)
            m_Tree.DisarmWeapon(chosen);
    }

    public void AdvanceSecondWeapon()
    {
        OnBomberBack();
    }

    public void FinishSecondWeapon()
    {
        OnBomberBack();
    }

    public void OnBomberBack()
    {
        if (!m_BomberOut)
            return;
        m_BomberOut = false;
        m_Tree.DisarmWeapon(TechTreeSuperWeapon.WeaponTypes.Bomber);
    }

    public void Step(float deltaTime)
    {
        if (m_Building != TechTreeSuperWeapon.WeaponTypes.None)
        {
            m_BuildLeft -= deltaTime;
            if (m_BuildLeft <= 0f)
            {
                TechTreeSuperWeapon.WeaponTypes built = m_Building;
                m_Building = TechTreeSuperWeapon.WeaponTypes.None;
                m_Tree.BuildWeapon(built);
                m_World.LogAlliance(m_Alliance, "weapon built " + built);
            }
        }
        if (m_Arming != TechTreeSuperWeapon.WeaponTypes.None)
        {
            m_ArmLeft -= deltaTime;
            if (m_ArmLeft <= 0f)
            {
                TechTreeSuperWeapon.WeaponTypes armed = m_Arming;
                m_Arming = TechTreeSuperWeapon.WeaponTypes.None;
                m_Tree.ArmWeapon(armed);
                m_World.LogAlliance(m_Alliance, "weapon armed " + armed);
            }
        }
    }
}
