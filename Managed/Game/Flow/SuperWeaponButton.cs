using System;
using AI;
using VornaEngine;

// Shows the stage of the alliance's super weapon (building, built, armed); a click arms it or,
// once armed, aims it through the alliance's launcher.
public class SuperWeaponButton : CommandButton
{
    public TechTreeSuperWeapon.WeaponTypes weaponType;
    public TechTreeSuperWeapon.WeaponState weaponState;

    EventHandler<SuperWeaponArgs> m_OnSuperWeapon;

    public override void Open(AIStrategist agent)
    {
        base.Open(agent);
        Refresh();
        FollowTree(agent);
    }

    protected override void AttachTo(TechTree tree)
    {
        if (m_OnSuperWeapon == null)
            m_OnSuperWeapon = OnSuperWeapon;
        tree.SuperWeaponChanged += m_OnSuperWeapon;
    }

    protected override void DetachFrom(TechTree tree)
    {
        tree.SuperWeaponChanged -= m_OnSuperWeapon;
    }

    public void OnSuperWeapon(object sender, SuperWeaponArgs args)
    {
        weaponType = args.Type;
        weaponState = args.State;
        Refresh();
    }

    public override void Close()
    {
        weaponType = TechTreeSuperWeapon.WeaponTypes.None;
        weaponState = TechTreeSuperWeapon.WeaponState.Locked;
        base.Close();
    }

    public override void OnClick()
    {
        IWeaponControl launcher = alliance != null ? alliance.Entry.Alliance.WeaponControl : null;
        if (launcher != null)
            launcher.Use();
    }

    public void SetText(string text)
    {
        SetLabel(text);
    }

    // The weapon's picture for a state: type name, separator, state name.
    public static string WeaponSprite(TechTreeSuperWeapon.WeaponTypes type,
                                      TechTreeSuperWeapon.WeaponState state)
    {
        return type.ToString() + GameNames.WeaponSpriteSeparator + state.ToString();
    }

    public override void Refresh()
    {
        switch (weaponState)
        {
        case TechTreeSuperWeapon.WeaponState.Ready:
        case TechTreeSuperWeapon.WeaponState.Active:
            SetIcon(WeaponSprite(weaponType, weaponState));
            Enable();
            HideOverlay();
            SetLabel(Text(weaponState == TechTreeSuperWeapon.WeaponState.Ready ? "built" : "ready"));
            break;
        case TechTreeSuperWeapon.WeaponState.Available:
            SetIcon(GameNames.SuperWeaponIconSprite);
            Disable();
            ShowOverlay();
            SetLabel(Text("building"));
            break;
        default:
            SetIcon(GameNames.SuperWeaponIconSprite);
            Disable();
            ShowOverlay();
            SetLabel(Text("unavailable"));
            break;
        }
    }

    void SetIcon(string sprite)
    {
        if (icon != null)
            icon.spriteId = icon.GetSpriteIdByName(sprite);
    }

    void OnDestroy()
    {
        LeaveTree();
    }
}
