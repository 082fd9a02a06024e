namespace AI
{
// An alliance's timer for building and arming its super weapons (the game flow's
// SuperWeaponLauncher), bound to the alliance's tech tree.
public interface IWeaponControl
{
    void Init(TechTree tree);

    // Starts the timed build of the weapon; refuses with an exception while a build is under way.
    void Select(TechTreeSuperWeapon.WeaponTypes type);

    // Starts the timed arming of the weapon that is ready.
    void Use();

    // The armed weapon of type 1 was fired.
    void AdvanceFirstWeapon();

    // The bomber (weapon 2) was shot down.
    void AdvanceSecondWeapon();

    // The bomber is back and has landed.
    void FinishSecondWeapon();
}
}
