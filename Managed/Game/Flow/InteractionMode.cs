// What the player's next tap on the globe means to the nation dialog. Modes 1 to 6 exist only
// with a selected nation; 7 and 8 come from the command buttons; every order ends in Idle.
public enum InteractionMode
{
    Idle = 0,
    PanelOpen = 1,
    FireTarget = 2,
    InvasionTarget = 3,
    BuildMenu = 4,
    TechPanel = 5,
    DismantleMenu = 6,
    SalvoTarget = 7,
    WeaponAim = 8,
}
