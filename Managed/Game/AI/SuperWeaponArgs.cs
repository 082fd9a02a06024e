using System;

namespace AI
{
// A super weapon's new state, raised by its tech tree.
public class SuperWeaponArgs : EventArgs
{
    public SuperWeaponArgs(TechTreeSuperWeapon.WeaponTypes type, TechTreeSuperWeapon.WeaponState state)
    {
        Type = type;
        State = state;
    }

    public TechTreeSuperWeapon.WeaponTypes Type { get; set; }
    public TechTreeSuperWeapon.WeaponState State { get; set; }
}
}
