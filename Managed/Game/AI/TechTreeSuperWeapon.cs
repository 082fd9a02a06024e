using System;

namespace AI
{
// One of the two super weapons of a tech tree. It becomes Available when both branches of its
// pair reach level 5 (while no weapon is chosen), is built to Ready, armed to Active and may be
// disarmed back to Ready; it never returns to Locked or Available. Every change goes out through
// its tree's SuperWeaponChanged event.
public sealed class TechTreeSuperWeapon
{
    // The member names make the weapons' texts and picture names.
    public enum WeaponTypes
    {
        None = 0,
        Missile = 1,
        Bomber = 2,
    }

    // The member names make the weapon buttons' picture names.
    public enum WeaponState
    {
        Locked = 0,
        Available = 1,
        Ready = 2,
        Active = 3,
    }

    // The branches each weapon needs at level 5, tested in this order.
    static readonly TechTree.Branches[] s_MissileNeeds = { TechTree.Branches.Arms,
                                                           TechTree.Branches.Logistics };
    static readonly TechTree.Branches[] s_BomberNeeds = { TechTree.Branches.Intelligence,
                                                          TechTree.Branches.Defence };

    readonly TechTree m_Owner;
    readonly WeaponTypes m_Type;
    WeaponState m_State;

    public TechTreeSuperWeapon(WeaponTypes type, TechTree owner)
    {
        if (type == WeaponTypes.None)
            throw new ArgumentException("A super weapon needs a weapon type; None names no weapon.", "type");
        if (owner == null)
            throw new ArgumentNullException("owner");
        m_Type = type;
        m_Owner = owner;
        m_State = WeaponState.Locked;
    }

    public WeaponTypes Type
    {
        get {
            return m_Type;
        }
    }

    public WeaponState State
    {
        get {
            return m_State;
        }
    }

    // The branches this weapon needs, or none for a type without a pair.
    public static TechTree.Branches[] Prerequisites(WeaponTypes type)
    {
        switch (type)
        {
        case WeaponTypes.Missile:
            return (TechTree.Branches[])s_MissileNeeds.Clone();
        case WeaponTypes.Bomber:
            return (TechTree.Branches[])s_BomberNeeds.Clone();
        default:
            return new TechTree.Branches[0];
        }
    }

    // One state up, unless already Active.
    public void Advance()
    {
        if (m_State >= WeaponState.Active)
            return;
        ++m_State;
        m_Owner.NotifyWeapon(this);
    }

    // Active back to Ready; nothing in any other state.
    public void Disarm()
    {
        if (m_State != WeaponState.Active)
            return;
        m_State = WeaponState.Ready;
        m_Owner.NotifyWeapon(this);
    }

    // Locked to Available once every prerequisite branch is at level 5.
    public void TryUnlock()
    {
        if (m_State != WeaponState.Locked)
            return;
        TechTree.Branches[] needs = m_Type == WeaponTypes.Missile ? s_MissileNeeds : s_BomberNeeds;
        for (int i = 0; i < needs.Length; ++i)
        {
            if (m_Owner.GetLevel(needs[i]) < TechTree.MaxLevel)
                return;
        }
        Advance();
    }
}
}
